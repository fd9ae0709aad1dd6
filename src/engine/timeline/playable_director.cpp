/*
 * Runs a timeline's track mixers and signal markers against one playhead. Play builds a mixer per
 * track and one time-sorted list of markers; Update then calls Step in later frames, which moves
 * the playhead, evaluates the mixers and delivers the markers reached. Signal reactions may call
 * Play or Stop in the middle of a Step, which _playId reveals, while mixers may not, which
 * _evaluating enforces.
 */
#include "engine/timeline/playable_director.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/time.h"
#include "engine/timeline/signal_receiver.h"

namespace Engine {

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::ThrowIfEvaluating(const char* call) const {
    if (_evaluating) {
        throw std::logic_error(std::string("PlayableDirector::") + call + " called from a track mixer");
    }
}

void PlayableDirector::Play(std::shared_ptr<const TimelineAsset> asset) {
    if (asset == nullptr) {
        throw std::invalid_argument("PlayableDirector::Play: no timeline asset");
    }
    ThrowIfEvaluating("Play");
    _asset = std::move(asset);
    _state = PlayState::Playing;
    _time = 0.0;
    _playFrame = Engine::Time::FrameCount();
    // Tells a Step that is still delivering signals that its lists have been replaced.
    ++_playId;

    _tracks.clear();
    _signals.clear();
    _nextSignal = 0;
    for (const auto& track : _asset->tracks) {
        if (track == nullptr) {
            continue;
        }
        for (const SignalMarker& marker : track->markers) {
            // Points into the asset, which _asset keeps alive while the list is in use. Markers
            // are gathered before the mixer is made, so a track without a mixer still sends its
            // signals.
            _signals.push_back({marker.time, &marker});
        }
        std::unique_ptr<TrackMixer> mixer = track->CreateMixer();
        if (mixer == nullptr) {
            continue;
        }
        TrackState state;
        state.track = track.get();
        state.mixer = std::move(mixer);
        state.inputs.resize(track->clips.size());
        _tracks.push_back(std::move(state));
    }
    // Stable: markers at one instant keep the order of their tracks and of their places in a track.
    std::stable_sort(_signals.begin(), _signals.end(),
                     [](const PendingSignal& a, const PendingSignal& b) { return a.time < b.time; });
}

void PlayableDirector::Stop() {
    ThrowIfEvaluating("Stop");
    if (_state == PlayState::Stopped) {
        return;
    }
    _state = PlayState::Stopped;
    _time = 0.0;
    ++_playId;
    _tracks.clear();
    _signals.clear();
    _nextSignal = 0;
}

double PlayableDirector::Duration() const {
    return _asset != nullptr ? std::max(_asset->duration, 0.0) : 0.0;
}

void PlayableDirector::SetGenericBinding(const TrackAsset& track, Object* target) {
    // Tracks are matched by address. Unbinding keeps the entry with an empty handle, so a later
    // binding reuses it.
    for (auto& [bound, handle] : _bindings) {
        if (bound == &track) {
            handle = target;
            return;
        }
    }
    _bindings.emplace_back(&track, target);
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset& track) const {
    for (const auto& [bound, handle] : _bindings) {
        if (bound == &track) {
            return handle.Get();
        }
    }
    return nullptr;
}

void PlayableDirector::Update() {
    if (_state != PlayState::Playing || Engine::Time::FrameCount() == _playFrame) {
        return;
    }
    Step(Engine::Time::DeltaTime());
}

void PlayableDirector::Step(double seconds) {
    // Kept for the whole step: a signal reaction may replace the asset whose markers are walked.
    const std::shared_ptr<const TimelineAsset> playing = _asset;
    const uint64_t play = _playId;
    const double duration = Duration();
    // Clamped at both ends: negative time does not rewind, and the playhead stops at the duration.
    // At 1.9 of 2.0 seconds, a step of 0.5 lands on 2.0, delivers the markers up to there and
    // stops. A marker placed beyond the duration is never reached.
    _time = std::min(_time + std::max(seconds, 0.0), duration);
    const bool reachedEnd = _time >= duration;

    EvaluateTracks();
    while (_nextSignal < _signals.size() && _signals[_nextSignal].time <= _time) {
        const SignalMarker& marker = *_signals[_nextSignal].marker;
        // Advanced before delivery, because a reaction that calls Play resets this index for the
        // new list.
        ++_nextSignal;
        Deliver(marker);
        // After a Play or Stop, _signals is no longer the list being walked, and the Stop below
        // would end the newly started timeline.
        if (_playId != play) {
            return;
        }
    }
    if (reachedEnd) {
        Stop();
    }
}

void PlayableDirector::EvaluateTracks() {
    // Play and Stop clear _tracks, which this loop is walking, so they throw while the flag is
    // set.
    _evaluating = true;
    try {
        for (TrackState& state : _tracks) {
            const std::vector<TimelineClip>& clips = state.track->clips;
            for (std::size_t i = 0; i < state.inputs.size() && i < clips.size(); ++i) {
                state.inputs[i] = {&clips[i], clips[i].WeightAt(_time)};
            }
            MixerFrame frame;
            frame.time = _time;
            frame.inputs = state.inputs;
            frame.binding = GetGenericBinding(*state.track);
            state.mixer->ProcessFrame(frame);
        }
    } catch (...) {
        // Left set, the flag would make each later Play or Stop throw.
        _evaluating = false;
        throw;
    }
    _evaluating = false;
}

void PlayableDirector::Deliver(const SignalMarker& marker) {
    GameObject* object = GetGameObject();
    // By index: a reaction may add components to this object.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        auto* receiver = dynamic_cast<SignalReceiver*>(object->GetComponentAt(i));
        // Tested as each receiver's turn comes, so one disabled by an earlier reaction to this
        // marker is skipped.
        if (receiver != nullptr && receiver->IsActiveAndEnabled()) {
            receiver->Notify(marker.signal);
        }
    }
}

}  // namespace Engine
