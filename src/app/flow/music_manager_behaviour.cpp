/*
 * Plays clips in playlist order by polling: each late frame, if the source is idle, PlayNext()
 * advances one name and tries to start it. PrepareNextTrack() moves to the next playlist and calls
 * back into PlayNext(). Two indices hold the position, and two flags detect a full round in which
 * nothing played, which ends the rotation.
 */
#include "app/flow/music_manager_behaviour.h"

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "framework/log.h"
#include "services/sound/music_manager.h"

namespace Game::Behaviour {

namespace {

constexpr const char* kTag = "MusicManagerBehaviour";

}  // namespace

void MusicManagerBehaviour::Start() {
    if (Game::Presentation::PresentationContext* context = Context()) {
        // Safe before the source is fetched: SetActive() touches only the game object.
        context->MusicManager().RegisterBehaviour(this);
    }
    _audioSource = GetComponent<Engine::AudioSource>();
    if (_audioSource == nullptr) {
        _audioSource = GetGameObject()->AddComponent<Engine::AudioSource>();
    }
    // A looping source would never report that it stopped, and LateUpdate() would never move on.
    _audioSource->SetLoop(false);
}

void MusicManagerBehaviour::SetActive(bool value) {
    GetGameObject()->SetActive(value);
}

void MusicManagerBehaviour::LateUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::M)) {
        _audioSource->SetMute(!_audioSource->Mute());
    }
    if (!_audioSource->IsPlaying()) {
        PlayNext();
    }
}

void MusicManagerBehaviour::OnApplicationFocus(bool hasFocus) {
    // The source is null until Start() has run.
    if (_audioSource != nullptr) {
        _audioSource->SetMute(!hasFocus);
    }
}

void MusicManagerBehaviour::OnApplicationPause(bool paused) {
    if (_audioSource != nullptr) {
        _audioSource->SetMute(paused);
    }
}

void MusicManagerBehaviour::PlayNext() {
    if (_silenced) {
        return;
    }
    // The playlists are a public vector that can shrink between frames, so the index is checked
    // again on each call.
    if (_trackId < 0 || _trackId >= static_cast<int>(MusicDefinitions.size())) {
        // No playlists at all (or fewer than before): nothing will ever play.
        if (MusicDefinitions.empty()) {
            Silence();
            return;
        }
        _trackId = 0;
        // One before the first clip, because the increment below runs before the lookup.
        _clipId = -1;
    }
    const std::vector<std::string>& soundList = MusicDefinitions[_trackId].SoundList;
    ++_clipId;
    // With two clips the index goes 0, 1, then 2, which is past the end and leads to the next
    // playlist. An empty playlist gets there at once.
    if (_clipId >= static_cast<int>(soundList.size())) {
        PrepareNextTrack();
        return;
    }
    const std::string& name = soundList[_clipId];
    const std::shared_ptr<const Engine::AudioClip>* clip = FindClip(name);
    if (clip == nullptr && ClipSource) {
        bool coming = false;
        if (std::shared_ptr<const Engine::AudioClip> made = ClipSource(name, coming)) {
            AudioClips.push_back(std::move(made));
            // Taken after the push, since growing the vector can move its elements.
            clip = &AudioClips.back();
        } else if (coming) {
            --_clipId;  // the same name again next frame
            return;
        }
    }
    if (clip == nullptr) {
        // The source keeps no clip and is not playing, so the next frame moves on to the next name.
        _audioSource->SetClip(nullptr);
        Corvane::Common::Log::Warning("Audio clip: " + name + " does not exists in the music track list",
                                      kTag);
        return;
    }
    _audioSource->SetClip(*clip);
    _audioSource->Play();
    // Asks the source rather than assuming success: a clip that fails to start must not count as
    // played.
    if (_audioSource->IsPlaying()) {
        _playedThisRound = true;
    }
}

// Empty playlists make this method and PlayNext() call each other. That ends by the second wrap at
// the latest: the first clears the flag if something had played, and the next finds it clear and
// silences the player.
void MusicManagerBehaviour::PrepareNextTrack() {
    ++_trackId;
    if (_trackId >= static_cast<int>(MusicDefinitions.size())) {
        _trackId = 0;
        // A whole round without a clip that plays: the next would be the same, so stop here.
        if (!_playedThisRound) {
            Silence();
            return;
        }
        _playedThisRound = false;
    }
    _clipId = -1;
    PlayNext();
}

const std::shared_ptr<const Engine::AudioClip>* MusicManagerBehaviour::FindClip(
    const std::string& name) const {
    for (const auto& clip : AudioClips) {
        if (clip != nullptr && clip->Name() == name) {
            // Points into AudioClips, so it holds only until that vector changes. With duplicate
            // names the first match wins.
            return &clip;
        }
    }
    return nullptr;
}

void MusicManagerBehaviour::Silence() {
    _silenced = true;
    Corvane::Common::Log::Warning("No playlist holds a clip that plays; the music stays silent", kTag);
}

}  // namespace Game::Behaviour
