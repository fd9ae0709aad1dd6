// The audio system: voices for sources, the listener, the per-frame update.
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/open_al_backend.h"
#include "engine/core/logger.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Engine {

namespace {

// The one audio system; see the header.
AudioSystem* g_current = nullptr;

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) : _backend(std::move(backend)) {
    // Both checks come before g_current is set, so a failed construction leaves an existing system
    // current.
    if (_backend == nullptr) {
        throw std::invalid_argument("AudioSystem needs a backend");
    }
    if (g_current != nullptr) {
        throw std::logic_error("AudioSystem: another one exists");
    }
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // Each voice is destroyed while its number is still known, as DetachFromSystem resets it to
    // -1. Detaching also reads the backend's clock, which works because _backend is destroyed only
    // after this body.
    for (AudioSource* source : _sources) {
        _backend->DestroyVoice(source->_voice);
        source->DetachFromSystem();
    }
    for (AudioListener* listener : _listeners) {
        listener->_system = nullptr;
    }
    g_current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

// Only makes a backend; no system is current until one is constructed with it.
std::unique_ptr<IAudioBackend> AudioSystem::OpenDeviceOrSilence(const char* deviceName) {
    std::string failure;
    if (std::unique_ptr<OpenAlBackend> device = OpenAlBackend::OpenDevice(deviceName, &failure)) {
        return device;
    }
    Logger::Write(LogType::Warning,
                  "[Audio] No sound device could be opened (" + failure + "); the game plays without sound");
    return std::make_unique<NullAudioBackend>();
}

void AudioSystem::Update() {
    if (!Runtime::Exists()) {
        return;
    }
    // One clock reading serves all sources, so they advance to the same moment.
    const double now = _backend->PlayedSeconds();
    _backend->SetListener(Listener() != nullptr ? Listener()->Pose() : AudioListenerPose{});
    for (AudioSource* source : _sources) {
        source->Advance(now);
        // Advance clears _mainPlaying when a clip that does not loop reaches its end. Clearing
        // _voicedMain as well means the backend is told once, not on every update.
        if (source->_voicedMain && !source->_mainPlaying) {
            _backend->StopMain(source->_voice);
            source->_voicedMain = false;
        }
        // Setters such as SetVolume only store their value; it reaches the backend here, or sooner
        // if Play or PlayOneShot applies the settings.
        _backend->Apply(source->_voice, source->VoiceSettings());
    }
    _backend->EndFrame();
}

void AudioSystem::Register(AudioSource& source) {
    // A source that already has a system keeps its voice; a second one would overwrite the number
    // of the first, which could then no longer be destroyed.
    if (source._system != nullptr) {
        return;
    }
    source._system = this;
    source._voice = _backend->CreateVoice();
    _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    auto found = std::find(_sources.begin(), _sources.end(), &source);
    if (found == _sources.end()) {
        return;
    }
    *found = _sources.back();
    // The last source has taken the freed place, which avoids shifting the rest but changes their
    // order.
    _sources.pop_back();
    _backend->DestroyVoice(source._voice);
    source.DetachFromSystem();
}

void AudioSystem::AddListener(AudioListener& listener) {
    if (listener._system != nullptr) {
        return;
    }
    listener._system = this;
    _listeners.push_back(&listener);
    if (_listeners.size() > 1) {
        Logger::Write(LogType::Warning, "[Audio] More than one audio listener is enabled; the one on '" +
                                            _listeners.front()->GetGameObject()->Name() + "' hears");
    }
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    // Erasing keeps the order, so when the front listener leaves, the one that joined next takes
    // its place.
    std::erase(_listeners, &listener);
    listener._system = nullptr;
}

}  // namespace Engine
