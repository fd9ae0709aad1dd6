/*
 * Converts float audio into 16-bit clips and measures their loudest sample, both against a full
 * scale of 32767.
 */
#include "content/encoders/audio_clip_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Content {

float AudioClipData::Peak() const {
    int peak = 0;
    for (int16_t sample : Samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return static_cast<float>(peak) / 32767.0f;
}

AudioClipData AudioClipData::FromFloat(std::string name, int sampleRate, std::span<const float> samples,
                                       bool loop) {
    AudioClipData clip;
    clip.Samples.reserve(samples.size());
    for (float value : samples) {
        if (!std::isfinite(value)) {
            throw std::invalid_argument("audio clip '" + name + "' has a sample that is not a number");
        }
        // Scaling by 32767 on both sides keeps the range symmetric: -1.0 becomes -32767, 0.5
        // becomes 16383.5 and rounds to 16384, and 1.7 is clamped to 32767.
        const float scaled = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
        clip.Samples.push_back(static_cast<int16_t>(std::lround(scaled)));
    }
    clip.Name = std::move(name);
    clip.SampleRate = sampleRate;
    clip.Loop = loop;
    return clip;
}

}  // namespace Content
