// A sound as the game ships it: named mono 16-bit PCM, ready for an audio buffer or a WAV file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Content {

struct AudioClipData {
    std::string Name;
    int SampleRate = 44100;
    std::vector<int16_t> Samples;  // mono
    bool Loop = false;             // the last sample runs on into the first without a click

    float DurationSeconds() const {
        return SampleRate > 0 ? static_cast<float>(Samples.size()) / static_cast<float>(SampleRate) : 0.0f;
    }
    // Largest absolute sample as a fraction of full scale (0 to 1).
    float Peak() const;

    // Quantizes synthesized samples (full scale +-1) with rounding and clamping. A NaN or infinity
    // means the synthesis is broken, so it throws std::invalid_argument naming the clip.
    static AudioClipData FromFloat(std::string name, int sampleRate, std::span<const float> samples,
                                   bool loop);
};

}  // namespace Content
