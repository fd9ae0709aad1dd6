// Clips made from sample data.
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// Ids start at 1, and the atomic increment keeps them distinct when several threads make clips at
// once.
uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

AudioClip::AudioClip(std::string name, AudioSampleFormat format, int sampleRate)
    : _name(std::move(name)), _id(NextClipId()), _format(format), _sampleRate(sampleRate) {
    // A rate of 0 or less would make Length() divide by zero or turn negative. The id is already
    // taken here, so a refused clip leaves a gap in the numbers.
    if (sampleRate <= 0) {
        throw std::invalid_argument("AudioClip '" + _name + "': sample rate must be above 0, got " +
                                    std::to_string(sampleRate));
    }
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples,
                                                      int sampleRate) {
    // The constructor is private, which rules out std::make_shared. The clip is writable only
    // until it is returned as a pointer to const.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), AudioSampleFormat::Pcm16, sampleRate));
    clip->_pcm16 = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                      int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), AudioSampleFormat::Float32, sampleRate));
    clip->_float = std::move(samples);
    return clip;
}

std::size_t AudioClip::SampleCount() const {
    return _format == AudioSampleFormat::Pcm16 ? _pcm16.size() : _float.size();
}

}  // namespace Engine
