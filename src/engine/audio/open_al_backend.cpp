// OpenAL Soft voices, one-shot pool and clip buffers.
#include "engine/audio/open_al_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/logger.h"

namespace Engine {

// A voice id is an index into voices, and a one-shot names its voice by the same id. The
// shared_ptrs in Voice and OneShot keep the weak_ptr in Buffer from expiring, so EndFrame leaves a
// buffer alone while a voice or one-shot still holds its clip.
struct OpenAlBackend::State {
    struct Voice {
        ALuint source = 0;
        bool live = false;
        // Held while the AL source may read its buffer.
        std::shared_ptr<const AudioClip> clip;
        // Kept from the last Apply, so a one-shot started between two frames begins with its
        // voice's gain and position.
        AudioVoiceSettings settings;
    };
    struct OneShot {
        // 0 when OpenAL had no source to give at construction; PlayOneShot passes over such a
        // slot.
        ALuint source = 0;
        // -1 while the slot belongs to no voice; real ids start at 0.
        int owner = -1;
        float volumeScale = 1.0f;
        std::shared_ptr<const AudioClip> clip;
        // Start order: when the pool is full the smallest is replaced.
        uint64_t started = 0;
    };
    struct Buffer {
        ALuint name = 0;
        // Expired once no source, asset or backend voice holds the clip: then the buffer can go.
        std::weak_ptr<const AudioClip> clip;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string deviceName;
    // Set for loopback devices only, so RenderSamples and PlayedSeconds use it to tell the two
    // kinds of device apart.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // Loopback only: what RenderSamples has mixed so far, at this rate.
    int64_t renderedFrames = 0;
    int loopbackRate = 0;
    // The device's count of what it has mixed, where the library offers it.
    LPALCGETINTEGER64VSOFT deviceClock = nullptr;
    std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
    bool floatBuffers = false;
    bool warnedNoSource = false;

    std::vector<Voice> voices;
    std::array<OneShot, kOneShotPoolSize> oneShots;
    uint64_t oneShotsStarted = 0;
    // Keyed by the clip's Id(), so every voice and one-shot playing a clip shares one AL buffer.
    std::unordered_map<uint64_t, Buffer> buffers;
};

namespace {

using State = OpenAlBackend::State;

void Fail(std::string* failure, std::string reason) {
    if (failure != nullptr) {
        *failure = std::move(reason);
    }
}

bool IsSounding(ALuint source) {
    // Starts as stopped because a failed query leaves the variable untouched, and then the source
    // counts as not sounding.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// The order matters: OpenAL refuses to change AL_BUFFER on a playing source, and refuses to delete
// a buffer that is still attached to one.
void Silence(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}

// Engine axes have z forward, OpenAL's z backward.
void SetVector(ALuint source, ALenum parameter, glm::vec3 value) {
    alSource3f(source, parameter, value.x, value.y, -value.z);
}

// Gain and loop are passed apart from the settings because a one-shot borrows its voice's settings
// but has its own volume scale and does not loop.
void ApplyToSource(ALuint source, const AudioVoiceSettings& settings, float gain, bool loop) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (settings.spatialBlend <= 0.0f) {
        // 2D: one unit in front of the ears, turned towards the side of the pan.
        float pan = std::clamp(settings.stereoPan, -1.0f, 1.0f);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // The point stays on a unit circle around the listener: pan 0.6 gives (0.6, 0, -0.8), and
        // pan 0 gives (0, 0, -1), straight ahead. Clamping the pan keeps the square root's
        // argument from going negative.
        alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        return;
    }
    // Both this flag and the roll-off factor are written on each path, since the same AL source
    // may have been 2D at the previous call.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    SetVector(source, AL_POSITION, settings.position);
    alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
    // With a minimum of 10 and a maximum of 5 both distances become 10, the empty range for which
    // DistanceRolloff::Linear returns 1.
    alSourcef(source, AL_MAX_DISTANCE, std::max(settings.maxDistance, settings.minDistance));
    // OpenAL's linear gain is 1 - factor * (distance - reference) / (max - reference): halfway
    // through the range a blend of 0.5 gives 0.75, as Blended does.
    alSourcef(source, AL_ROLLOFF_FACTOR, settings.spatialBlend);
}

ALuint NewSource(State& state) {
    // Clears any error left by an earlier call, so the check below speaks for alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // The flag limits the warning to one per backend; the caller still gets 0, which the other
        // methods treat as a source that cannot sound.
        if (!state.warnedNoSource) {
            state.warnedNoSource = true;
            Logger::Write(LogType::Warning, "[Audio] OpenAL has no more sources; further sounds stay silent");
        }
        return 0;
    }
    return source;
}

// Returns the clip's cached buffer or uploads its samples into a new one. The clip must not be
// null. On failure it returns 0 and caches nothing, so the next play of the clip tries the upload
// again.
ALuint BufferFor(State& state, const std::shared_ptr<const AudioClip>& clip) {
    auto found = state.buffers.find(clip->Id());
    if (found != state.buffers.end()) {
        return found->second.name;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (clip->Format() == AudioSampleFormat::Pcm16) {
        const std::vector<int16_t>& samples = clip->Pcm16Samples();
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2),
                     clip->SampleRate());
    } else if (state.floatBuffers) {
        const std::vector<float>& samples = clip->FloatSamples();
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), clip->SampleRate());
    } else {
        // Without float buffers the samples are converted to 16 bits: 0.5 becomes 16384, -1
        // becomes -32767, and 1.5 is first clamped to 1 and becomes 32767. Unclamped, such a
        // sample would not fit int16_t.
        std::vector<int16_t> converted;
        converted.reserve(clip->SampleCount());
        for (float sample : clip->FloatSamples()) {
            converted.push_back(
                static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
        }
        alBufferData(buffer, AL_FORMAT_MONO16, converted.data(), static_cast<ALsizei>(converted.size() * 2),
                     clip->SampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Logger::Write(LogType::Warning, "[Audio] Clip '" + clip->Name() + "' could not be handed to OpenAL");
        return 0;
    }
    // The cache stores the clip as a weak_ptr; a shared_ptr here would keep every clip ever played
    // alive and its buffer would never expire.
    state.buffers.emplace(clip->Id(), State::Buffer{buffer, clip});
    return buffer;
}

// Null for an id out of range or not live. The pointer goes into a vector, so it must not be kept
// across a CreateVoice, which may move the elements.
State::Voice* FindVoice(State& state, int voice) {
    if (voice < 0 || voice >= static_cast<int>(state.voices.size()) || !state.voices[voice].live) {
        return nullptr;
    }
    return &state.voices[voice];
}

// The AL source stays in the pool for the next one-shot. Detaching comes before the clip is
// released, so the source no longer refers to the buffer once its clip may expire.
void EndOneShot(State::OneShot& shot) {
    Silence(shot.source);
    shot.owner = -1;
    shot.clip.reset();
}

// Takes charge of the device: on failure it closes it, so callers simply return. The new context
// is not yet current; the OpenAlBackend constructor sees to that before the first AL call.
std::unique_ptr<State> MakeContext(ALCdevice* device, const ALCint* attributes, std::string* failure) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        // Read before the device is closed, because the error code is kept per device.
        ALCenum error = alcGetError(device);
        Fail(failure, std::string("no OpenAL context: ") + alcGetString(device, error));
        alcCloseDevice(device);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->device = device;
    state->context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    state->deviceName = name != nullptr ? name : "";
    // Without the extension deviceClock stays null and PlayedSeconds falls back to steady_clock.
    if (alcIsExtensionPresent(device, "ALC_SOFT_device_clock") == ALC_TRUE) {
        state->deviceClock =
            reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    }
    return state;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(const char* deviceName, std::string* failure) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (device == nullptr) {
        Fail(failure, std::string("the OpenAL device '") + (deviceName != nullptr ? deviceName : "default") +
                          "' did not open");
        return nullptr;
    }
    std::unique_ptr<State> state = MakeContext(device, nullptr, failure);
    if (state == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(state)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string* failure) {
    // Asked with a null device, since the functions that open a loopback device are needed before
    // one exists.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Fail(failure, "the OpenAL library lacks ALC_SOFT_loopback");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || supported == nullptr || render == nullptr) {
        Fail(failure, "the OpenAL library lists ALC_SOFT_loopback but lacks its functions");
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (device == nullptr) {
        Fail(failure, "the OpenAL loopback device did not open");
        return nullptr;
    }
    // Checked before a context is made, so here the device has to be closed by hand.
    if (supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        Fail(failure, "the OpenAL loopback device cannot render stereo float at " +
                          std::to_string(sampleRate) + " Hz");
        return nullptr;
    }
    // Pairs of name and value, ended by a 0. The format must be the one checked above and the one
    // RenderSamples hands out: two floats per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    std::unique_ptr<State> state = MakeContext(device, attributes, failure);
    if (state == nullptr) {
        return nullptr;
    }
    state->render = render;
    // Set together with render, because PlayedSeconds divides by this rate as soon as render is
    // not null.
    state->loopbackRate = sampleRate;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(state)));
}

// The context has to be current before any of the al calls below, which act on the current
// context. The one-shot pool is filled here, so PlayOneShot only picks among existing sources.
OpenAlBackend::OpenAlBackend(std::unique_ptr<State> state) : _state(std::move(state)) {
    MakeCurrent();
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    _state->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    for (State::OneShot& shot : _state->oneShots) {
        shot.source = NewSource(*_state);
    }
}

// Tears down in order of dependence: sources first, as they hold buffers, then the buffers, then
// the context, which must not be current when destroyed, and the device last, after its context is
// gone.
OpenAlBackend::~OpenAlBackend() {
    MakeCurrent();
    for (State::Voice& voice : _state->voices) {
        if (voice.source != 0) {
            Silence(voice.source);
            alDeleteSources(1, &voice.source);
        }
    }
    for (State::OneShot& shot : _state->oneShots) {
        if (shot.source != 0) {
            Silence(shot.source);
            alDeleteSources(1, &shot.source);
        }
    }
    for (auto& [id, buffer] : _state->buffers) {
        alDeleteBuffers(1, &buffer.name);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_state->context);
    alcCloseDevice(_state->device);
}

const std::string& OpenAlBackend::DeviceName() const {
    return _state->deviceName;
}

void OpenAlBackend::MakeCurrent() const {
    // Two backends may live at once (tests); AL calls go to the current context.
    if (alcGetCurrentContext() != _state->context) {
        alcMakeContextCurrent(_state->context);
    }
}

int OpenAlBackend::CreateVoice() {
    MakeCurrent();
    std::vector<State::Voice>& voices = _state->voices;
    auto free = std::find_if(voices.begin(), voices.end(), [](const State::Voice& v) { return !v.live; });
    if (free == voices.end()) {
        voices.emplace_back();
        free = voices.end() - 1;
    }
    *free = State::Voice{};
    // The voice is live even if NewSource returns 0: Play then does nothing, but Apply still
    // records the settings and one-shots can sound through the pool.
    free->live = true;
    free->source = NewSource(*_state);
    return static_cast<int>(free - voices.begin());
}

void OpenAlBackend::DestroyVoice(int voice) {
    MakeCurrent();
    State::Voice* found = FindVoice(*_state, voice);
    if (found == nullptr) {
        return;
    }
    // Must run while the slot is still live, or StopMain would not find it. It also ends the
    // voice's one-shots; otherwise a later voice given the same id would take them over in Apply.
    Stop(voice);
    if (found->source != 0) {
        alDeleteSources(1, &found->source);
    }
    *found = State::Voice{};
}

void OpenAlBackend::Apply(int voice, const AudioVoiceSettings& settings) {
    MakeCurrent();
    State::Voice* found = FindVoice(*_state, voice);
    if (found == nullptr) {
        return;
    }
    found->settings = settings;
    if (found->source != 0) {
        ApplyToSource(found->source, settings, settings.gain, settings.loop);
    }
    // One-shots in flight follow their voice: with a gain of 0.5 and a volume scale of 0.8 they
    // play at 0.4, and they move and change pitch with it.
    for (State::OneShot& shot : _state->oneShots) {
        if (shot.owner == voice && shot.source != 0) {
            ApplyToSource(shot.source, settings, settings.gain * shot.volumeScale, false);
        }
    }
}

void OpenAlBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip) {
    MakeCurrent();
    State::Voice* found = FindVoice(*_state, voice);
    if (found == nullptr || found->source == 0 || clip == nullptr) {
        return;
    }
    ALuint buffer = BufferFor(*_state, clip);
    // The source must be stopped before its buffer can be changed. Stopping also makes a clip that
    // is already playing start again from the beginning.
    alSourceStop(found->source);
    // If the upload failed the voice falls silent and lets go of the old clip.
    if (buffer == 0) {
        alSourcei(found->source, AL_BUFFER, 0);
        found->clip.reset();
        return;
    }
    alSourcei(found->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Assigned after the new buffer is attached, so the previous clip is released only when the
    // source no longer reads it. Gain, loop and position are not touched here; they stand as the
    // last Apply left them.
    found->clip = clip;
    alSourcePlay(found->source);
}

void OpenAlBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    MakeCurrent();
    State::Voice* owner = FindVoice(*_state, voice);
    if (owner == nullptr || clip == nullptr) {
        return;
    }
    ALuint buffer = BufferFor(*_state, clip);
    if (buffer == 0) {
        return;
    }
    // A slot that is free or has finished, else the one started longest ago.
    State::OneShot* slot = nullptr;
    for (State::OneShot& shot : _state->oneShots) {
        if (shot.source == 0) {
            continue;
        }
        // A finished one-shot keeps its clip until EndFrame, so the AL state is asked too. The
        // first such slot ends the search, even if an older sounding one was noted before it.
        if (shot.clip == nullptr || !IsSounding(shot.source)) {
            slot = &shot;
            break;
        }
        // Reached only for sounding slots. With all 16 busy and started as 1 to 16, the next
        // one-shot replaces number 1 and is itself numbered 17.
        if (slot == nullptr || shot.started < slot->started) {
            slot = &shot;
        }
    }
    if (slot == nullptr) {
        return;
    }
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    slot->owner = voice;
    slot->volumeScale = volumeScale;
    slot->clip = clip;
    slot->started = ++_state->oneShotsStarted;
    // The pooled source still carries the settings of its previous use, so the owner's are written
    // before playback starts.
    ApplyToSource(slot->source, owner->settings, owner->settings.gain * volumeScale, false);
    alSourcePlay(slot->source);
}

void OpenAlBackend::StopMain(int voice) {
    MakeCurrent();
    State::Voice* found = FindVoice(*_state, voice);
    if (found == nullptr) {
        return;
    }
    if (found->source != 0) {
        Silence(found->source);
    }
    found->clip.reset();
}

void OpenAlBackend::Stop(int voice) {
    // StopMain also makes the context current, which EndOneShot below relies on.
    StopMain(voice);
    for (State::OneShot& shot : _state->oneShots) {
        if (shot.owner == voice) {
            EndOneShot(shot);
        }
    }
}

void OpenAlBackend::SetListener(const AudioListenerPose& pose) {
    MakeCurrent();
    alListener3f(AL_POSITION, pose.position.x, pose.position.y, -pose.position.z);
    // OpenAL takes six floats here, the forward vector first and then up, each with its z negated
    // like the position.
    const ALfloat orientation[] = {pose.forward.x, pose.forward.y, -pose.forward.z,
                                   pose.up.x,      pose.up.y,      -pose.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// Finished sounds are cleared before the buffers are looked at: that detaches their sources and
// drops their clips, so a clip whose last holder was a voice can lose its buffer in the same call.
// A looping source stays in the playing state and is left alone.
void OpenAlBackend::EndFrame() {
    MakeCurrent();
    for (State::Voice& voice : _state->voices) {
        if (voice.clip != nullptr && !IsSounding(voice.source)) {
            Silence(voice.source);
            voice.clip.reset();
        }
    }
    for (State::OneShot& shot : _state->oneShots) {
        if (shot.clip != nullptr && !IsSounding(shot.source)) {
            EndOneShot(shot);
        }
    }
    for (auto it = _state->buffers.begin(); it != _state->buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            // erase returns the next entry, so the iterator is advanced by hand only for buffers
            // that stay.
            it = _state->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::RenderSamples(float* stereoFrames, int frameCount) {
    if (_state->render == nullptr) {
        throw std::logic_error("OpenAlBackend::RenderSamples needs a loopback device, not '" +
                               _state->deviceName + "'");
    }
    MakeCurrent();
    _state->render(_state->device, stereoFrames, frameCount);
    // This count is the loopback clock; a negative frameCount adds nothing, so the clock cannot go
    // back.
    _state->renderedFrames += std::max(frameCount, 0);
}

double OpenAlBackend::PlayedSeconds() const {
    if (_state->render != nullptr) {
        // 24000 frames at a rate of 48000 give 0.5 seconds; the cast comes first so that the
        // division is not done in integers.
        return static_cast<double>(_state->renderedFrames) / _state->loopbackRate;
    }
    if (_state->deviceClock != nullptr) {
        ALCint64SOFT nanoseconds = 0;
        // The clock is read from the device, not the context, so MakeCurrent is not needed. The 1
        // is the number of values to write, and the result is in nanoseconds.
        _state->deviceClock(_state->device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
        return static_cast<double>(nanoseconds) * 1e-9;
    }
    // A device plays in real time.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _state->opened).count();
}

int OpenAlBackend::BufferCount() const {
    return static_cast<int>(_state->buffers.size());
}

}  // namespace Engine
