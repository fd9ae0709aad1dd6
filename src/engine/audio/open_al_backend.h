// The backend that is heard, on OpenAL Soft: one device and context, one AL source per voice, a
// small shared pool of AL sources for one-shots, and one AL buffer per clip (made the first time
// the clip plays, freed once no one holds the clip any more).
//
// Mapping: engine axes are left-handed (z forward), OpenAL's right-handed (-z forward), so every
// position and direction has its z negated on the way in. Positioned sound uses the clamped
// linear distance model with the source's minimum distance as reference distance and the spatial
// blend as roll-off factor, which is exactly DistanceRolloff::Blended. 2D sound (blend 0) sits
// relative to the listener, one unit away at the angle of its stereo pan. Mute and mixer levels
// reach AL_GAIN; pitch, AL_PITCH; loop, AL_LOOPING.
//
// No sound card: OpenDevice fails on such a machine unless ALSOFT_DRIVERS=null is set (OpenAL
// Soft's silent real-time device). OpenLoopback needs no device at all: with the ALC_SOFT_loopback
// extension the mix is rendered only when RenderSamples asks for it, which is how the tests listen
// to what plays (a playing source gives non-zero samples, a muted one or one in a -80 dB group
// gives zeros).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/i_audio_backend.h"

namespace Engine {

class OpenAlBackend final : public IAudioBackend {
public:
    // One-shots of all sources share this many AL sources; a further one replaces the oldest.
    static constexpr int kOneShotPoolSize = 16;

    // The named playback device (the default one when null); null, with the reason in *failure
    // when given, when it cannot be opened.
    static std::unique_ptr<OpenAlBackend> OpenDevice(const char* deviceName = nullptr,
                                                     std::string* failure = nullptr);
    // A device that renders interleaved stereo float frames at sampleRate on request; null (and
    // the reason) when the loopback extension is missing or refuses the format.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, std::string* failure = nullptr);

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string_view Name() const override { return "OpenAL"; }
    // A loopback device's clock is what RenderSamples has mixed; a real one's is the device's own
    // count of mixed samples (real time since opening where the library does not offer it).
    double PlayedSeconds() const override;
    // What the device calls itself.
    const std::string& DeviceName() const;

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Apply(int voice, const AudioVoiceSettings& settings) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip) override;
    void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volumeScale) override;
    void StopMain(int voice) override;
    void Stop(int voice) override;
    void SetListener(const AudioListenerPose& pose) override;
    void EndFrame() override;

    // Loopback devices only (else std::logic_error): mixes the next frameCount frames into
    // stereoFrames (2 * frameCount floats, left then right).
    void RenderSamples(float* stereoFrames, int frameCount);
    // AL buffers alive; for tests of the buffer cache.
    int BufferCount() const;

    // The device, context, sources and buffers; opaque outside the source file.
    struct State;

private:
    explicit OpenAlBackend(std::unique_ptr<State> state);
    void MakeCurrent() const;

    std::unique_ptr<State> _state;
};

}  // namespace Engine
