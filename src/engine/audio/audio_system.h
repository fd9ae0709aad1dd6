// The audio layer's one instance: the backend, the sources with a voice and the listener, brought
// up to date once per frame. The sources it voices keep time by the backend's clock, so what is
// playing is what the output is playing, not what the frames add up to.
//
// Like the engine's Runtime there is at most one at a time (constructing a second is a
// std::logic_error), and it is the current one while it lives. Make it right after the Runtime and
// before any scene loads: sources and listeners join it when they are enabled, so those enabled
// before it existed stay unheard until they are enabled again. Destroying it first is fine; the
// sources keep their state and go quiet.
//
// Wiring into the frame loop: call Update() once after every FrameDriver::RunFrame:
//     Engine::Runtime runtime;
//     Engine::AudioSystem audio(headless ? std::make_unique<Engine::NullAudioBackend>()
//                                        : Engine::AudioSystem::OpenDeviceOrSilence());
//     Engine::FrameDriver driver(runtime);
//     for (;;) { driver.RunFrame(delta); audio.Update(); }
// Play, Stop and PlayOneShot reach the backend at once; Update carries everything that changes
// continuously (positions, volumes, mixer levels, the listener) and ends clips the output has played.
//
// Sound without a sound card: OpenAL Soft opens no device on a machine without one, so
// OpenDeviceOrSilence logs one warning and hands back the null backend; the game runs silent.
// Setting the environment variable ALSOFT_DRIVERS=null before start makes OpenAL Soft open its own
// silent real-time device instead, which runs the whole OpenAL path unheard. The tests use
// OpenAlBackend::OpenLoopback (ALC_SOFT_loopback) and render the mix by hand.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/i_audio_backend.h"

namespace Engine {

class AudioListener;
class AudioSource;

class AudioSystem {
public:
    // backend must not be null (std::invalid_argument).
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Null when there is none.
    static AudioSystem* Current();

    // The OpenAL device named (the system's default when null); when it cannot be opened, one
    // warning naming the reason, and the null backend.
    static std::unique_ptr<IAudioBackend> OpenDeviceOrSilence(const char* deviceName = nullptr);

    IAudioBackend& Backend() const { return *_backend; }
    // The listener that hears; null when none is active and enabled.
    AudioListener* Listener() const { return _listeners.empty() ? nullptr : _listeners.front(); }

    // Once per frame, after the frame's updates: the listener, then every source's settings, and
    // clips that ended stop sounding. Allocates nothing.
    void Update();

private:
    friend class AudioListener;
    friend class AudioSource;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    std::unique_ptr<IAudioBackend> _backend;
    // Every source with a voice, in no particular order.
    std::vector<AudioSource*> _sources;
    // In the order they were enabled; the first hears.
    std::vector<AudioListener*> _listeners;
};

}  // namespace Engine
