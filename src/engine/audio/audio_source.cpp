// Audio sources: the playing state on the output's clock, and what the backend hears of it.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/core/logger.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

constexpr float kMaxPitch = 3.0f;
constexpr float kMaxDopplerLevel = 5.0f;

}  // namespace

AudioSource::AudioSource() {
    _oneShots.reserve(kMaxOneShots);
}

AudioSource::~AudioSource() {
    if (_system != nullptr) {
        _system->Unregister(*this);
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    _clip = std::move(clip);
    // Advance works on _main.clip, which still holds the old clip, so _clip can already be the new
    // one.
    Advance(Now());
    _mainPlaying = false;
    _main = {};
    // _voicedMain is true only while there is a system, so _system needs no null check.
    if (_voicedMain) {
        _system->Backend().StopMain(_voice);
        _voicedMain = false;
    }
}

void AudioSource::SetLoop(bool loop) {
    // The time so far counts under the old flag: a looped clip stopped looping plays out its pass.
    Advance(Now());
    _loop = loop;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    // The time so far is counted at the old pitch first. After 2 s at pitch 1 and 1 s at pitch 2
    // the position is 4 s; without this step it would be 3 * 2 = 6 s.
    Advance(Now());
    _pitch = std::clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::SetPanStereo(float pan) {
    _panStereo = std::clamp(pan, -1.0f, 1.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance) {
    _minDistance = std::max(distance, 0.0f);
}

void AudioSource::SetMaxDistance(float distance) {
    _maxDistance = std::max(distance, 0.0f);
}

void AudioSource::SetDopplerLevel(float level) {
    _dopplerLevel = std::clamp(level, 0.0f, kMaxDopplerLevel);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    if (_clip == nullptr || _clip->SampleCount() == 0) {
        return;
    }
    // Moves the anchor to now, so that position 0 below means this moment, while one-shots keep
    // their progress.
    Advance(Now());
    _main = {_clip, 0.0};
    _mainPlaying = true;
    if (_system != nullptr) {
        IAudioBackend& backend = _system->Backend();
        // Settings go first so that the sound does not start with those of an earlier update.
        backend.Apply(_voice, VoiceSettings());
        backend.Play(_voice, _clip);
        _voicedMain = true;
    }
}

void AudioSource::Stop() {
    _anchorTime = Now();
    _mainPlaying = false;
    _main = {};
    _oneShots.clear();
    if (_system != nullptr) {
        _system->Backend().Stop(_voice);
    }
    _voicedMain = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (clip == nullptr || !CanPlay("PlayOneShot") || clip->SampleCount() == 0) {
        return;
    }
    Advance(Now());
    // New shots go to the back and removals keep the order, so the front is the oldest. Making
    // room before adding also keeps the list within its reserved capacity.
    if (_oneShots.size() == static_cast<std::size_t>(kMaxOneShots)) {
        _oneShots.erase(_oneShots.begin());
    }
    _oneShots.push_back({clip, 0.0});
    if (_system != nullptr) {
        IAudioBackend& backend = _system->Backend();
        backend.Apply(_voice, VoiceSettings());
        backend.PlayOneShot(_voice, clip, std::max(volumeScale, 0.0f));
    }
}

// Works out the end from the clock without committing anything, so the answer can turn false
// between two updates of the system.
bool AudioSource::IsPlaying() const {
    double now = Now();
    if (_mainPlaying && (_loop || !Finished(_main, now))) {
        return true;
    }
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const Playback& shot) { return !Finished(shot, now); });
}

double AudioSource::PlaybackTime() const {
    double now = Now();
    if (!_mainPlaying || (!_loop && Finished(_main, now))) {
        return 0.0;
    }
    // In a looping clip of 2 s, a position of 1.5 s and a step of 1 s give fmod(2.5, 2) = 0.5 s.
    double position = _main.position + Step(now);
    return _loop ? std::fmod(position, _main.clip->Length()) : position;
}

AudioVoiceSettings AudioSource::VoiceSettings() const {
    AudioVoiceSettings settings;
    float groupGain = _group != nullptr ? _group->Gain() : 1.0f;
    settings.gain = _mute ? 0.0f : _volume * groupGain;
    settings.pitch = _pitch;
    settings.loop = _loop;
    settings.stereoPan = _panStereo;
    settings.spatialBlend = _spatialBlend;
    settings.minDistance = _minDistance;
    settings.maxDistance = _maxDistance;
    settings.dopplerLevel = _dopplerLevel;
    if (const Transform* transform = GetTransform()) {
        settings.position = transform->Position();
    }
    return settings;
}

void AudioSource::OnEnable() {
    // Play() refuses while _live is false, so the flag must be set before the clip is started
    // below.
    _live = true;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Register(*this);
    }
    _anchorTime = Now();  // on the clock of the system just joined
    if (_playOnAwake && _clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Stop still needs the voice, which Unregister destroys.
    Stop();
    _live = false;
    if (_system != nullptr) {
        _system->Unregister(*this);
    }
}

double AudioSource::Now() const {
    if (_system != nullptr) {
        return _system->Backend().PlayedSeconds();
    }
    // With neither a system nor a runtime there is no clock; returning the anchor makes the step
    // 0, so positions stand still.
    return Runtime::Exists() ? Time::TimeSinceStart() : _anchorTime;
}

bool AudioSource::Finished(const Playback& playback, double now) const {
    // The tolerance lets a clip count as over when rounding leaves it just short of its end. At
    // pitch 0 the step is 0, so a clip held partway does not finish.
    return playback.position + Step(now) + FrameTime::kTolerance >= playback.clip->Length();
}

// Finished and Step both measure from the old anchor, so the anchor is moved last; moved earlier,
// the elapsed time would be lost.
void AudioSource::Advance(double now) {
    if (_mainPlaying) {
        // The length is above 0 here because Play turns empty clips away, so fmod has a valid
        // divisor.
        if (_loop) {
            _main.position = std::fmod(_main.position + Step(now), _main.clip->Length());
        } else if (Finished(_main, now)) {
            _mainPlaying = false;
            _main = {};
        } else {
            _main.position += Step(now);
        }
    }
    std::erase_if(_oneShots, [&](const Playback& shot) { return Finished(shot, now); });
    for (Playback& shot : _oneShots) {
        shot.position += Step(now);
    }
    _anchorTime = now;
}

void AudioSource::DetachFromSystem() {
    Advance(Now());  // what the output played up to here counts
    // Cleared before the second Now(), which would otherwise read the backend's clock again.
    _system = nullptr;
    _voice = -1;
    _voicedMain = false;
    _anchorTime = Now();  // engine time from here on
}

bool AudioSource::CanPlay(const char* what) const {
    if (_live) {
        return true;
    }
    std::string name = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string("no object");
    Logger::Write(LogType::Warning, std::string("[Audio] ") + what + " ignored: the audio source on '" +
                                        name + "' is not active and enabled");
    return false;
}

}  // namespace Engine
