/*
 * Keeps one playback state per named clip and poses the object's targets from those states. Play
 * marks a state as playing, then Update passes the frame time to Advance, which moves each playing
 * state's time, samples its clip and handles its end. Stop and the end of a clip that does not
 * loop both clear the playing flag and rewind.
 */
#include "engine/anim/clip_player.h"

#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (clip == nullptr) {
        return;
    }
    if (name.empty()) {
        name = clip->Name();
    }
    if (_defaultClip.empty()) {
        _defaultClip = name;
    }
    // Only the clip pointer changes; the state keeps its time, speed, wrap mode and playing flag.
    if (State* existing = GetState(name)) {
        existing->clip = std::move(clip);
        return;
    }
    State state;
    // Read before the move below, which leaves clip null.
    state.wrapMode = clip->GetWrapMode();
    state.clip = std::move(clip);
    state.name = std::move(name);
    // May reallocate _states, so State pointers handed out earlier must not be used after a new
    // clip is added.
    _states.push_back(std::move(state));
}

ClipPlayer::State* ClipPlayer::GetState(std::string_view name) {
    for (State& state : _states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

ClipPlayer::State* ClipPlayer::DefaultState() {
    return GetState(_defaultClip);
}

bool ClipPlayer::Play() {
    return Play(_defaultClip);
}

bool ClipPlayer::Play(std::string_view name) {
    State* chosen = GetState(name);
    if (chosen == nullptr) {
        return false;
    }
    // The chosen state keeps its time, so playing it again while it runs does not restart it. The
    // others stop where they are, without a rewind.
    for (State& state : _states) {
        if (&state != chosen) {
            state.playing = false;
        }
    }
    chosen->playing = true;
    return true;
}

void ClipPlayer::Stop() {
    for (State& state : _states) {
        state.playing = false;
        state.time = 0.0f;
    }
}

void ClipPlayer::Stop(std::string_view name) {
    if (State* state = GetState(name)) {
        state->playing = false;
        state->time = 0.0f;
    }
}

bool ClipPlayer::IsPlaying() const {
    for (const State& state : _states) {
        if (state.playing) {
            return true;
        }
    }
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    for (const State& state : _states) {
        if (state.name == name) {
            return state.playing;
        }
    }
    return false;
}

// The state's own mode wins, then the player's; if both are Default the result is Once.
WrapMode ClipPlayer::ModeOf(const State& state) const {
    return state.wrapMode == WrapMode::Default ? (_wrapMode == WrapMode::Default ? WrapMode::Once : _wrapMode)
                                               : state.wrapMode;
}

void ClipPlayer::Sample() {
    Transform& root = *GetTransform();
    bool any = false;
    for (const State& state : _states) {
        if (state.playing) {
            state.clip->SampleAt(root, state.time);
            any = true;
        }
    }
    if (!any) {
        if (const State* state = DefaultState()) {
            state->clip->SampleAt(root, state->time);
        }
    }
}

void ClipPlayer::Advance(float seconds) {
    Transform& root = *GetTransform();
    for (State& state : _states) {
        if (!state.playing) {
            continue;
        }
        const float length = state.clip->Length();
        state.time += seconds * state.speed;
        // Reaching the length exactly counts as the end, so a looping clip goes to time 0 there.
        const bool pastEnd = state.time >= length || state.time < 0.0f;
        if (!pastEnd) {
            state.clip->SampleAt(root, state.time);
        } else if (ModeOf(state) == WrapMode::Loop && length > 0.0f) {
            // fmod keeps the sign of the time: with length 2, 2.5 becomes 0.5, while -0.5 stays
            // -0.5 and needs the length added to give 1.5.
            state.time = std::fmod(state.time, length);
            if (state.time < 0.0f) {
                state.time += length;
            }
            state.clip->SampleAt(root, state.time);
        } else {
            // The end pose is set explicitly because the time has usually overshot it; the rewind
            // afterwards does not touch the pose.
            state.clip->SampleAt(root, state.speed >= 0.0f ? length : 0.0f);
            state.playing = false;
            state.time = 0.0f;
        }
    }
}

void ClipPlayer::OnEnable() {
    // Before Start has run this does nothing, leaving the first automatic play to Start.
    if (_playAutomatically && _started) {
        Play();
    }
}

void ClipPlayer::Start() {
    _started = true;
    if (_playAutomatically) {
        Play();
    }
}

void ClipPlayer::Update() {
    Advance(Time::DeltaTime());
}

}  // namespace Engine
