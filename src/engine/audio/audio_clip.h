// A named mono sound in memory, as content code makes it: 16-bit PCM or float samples at a sample rate.
// Clips never change once made, so sources, the asset store and a backend's buffer cache can share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class AudioSampleFormat { Pcm16, Float32 };

class AudioClip {
public:
    // sampleRate must be above 0 (std::invalid_argument). Float samples are full scale at +-1.
    // An empty clip is allowed; it is 0 s long and playing it does nothing.
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::vector<int16_t> samples,
                                                      int sampleRate);
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                      int sampleRate);

    const std::string& Name() const { return _name; }
    // Unique for the life of the process; a backend keys its copies of the samples on it.
    uint64_t Id() const { return _id; }
    AudioSampleFormat Format() const { return _format; }
    int SampleRate() const { return _sampleRate; }
    std::size_t SampleCount() const;
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(SampleCount()) / _sampleRate; }

    // The samples in the clip's own format; the other list is empty.
    const std::vector<int16_t>& Pcm16Samples() const { return _pcm16; }
    const std::vector<float>& FloatSamples() const { return _float; }

private:
    AudioClip(std::string name, AudioSampleFormat format, int sampleRate);

    std::string _name;
    uint64_t _id;
    AudioSampleFormat _format;
    int _sampleRate;
    std::vector<int16_t> _pcm16;
    std::vector<float> _float;
};

}  // namespace Engine
