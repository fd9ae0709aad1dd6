/*
 * Works on whole sample buffers: measuring and scaling their level, mixing one into another,
 * fading their ends and fitting a pitch to a loop. The functions keep no state and change the
 * buffer they are given in place.
 */
#include "content/audio/synth/signal_ops.h"

#include <algorithm>

namespace Content {

float PeakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

void NormalizePeak(std::vector<float>& samples, float peakDb) {
    const float peak = PeakOf(samples);
    if (peak <= 0.0f) {
        return;
    }
    const float gain = DbToGain(peakDb) / peak;
    for (float& sample : samples) {
        sample *= gain;
    }
}

void AddAt(std::vector<float>& target, std::span<const float> source, int64_t start, float gain) {
    const int64_t size = static_cast<int64_t>(target.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const int64_t at = start + static_cast<int64_t>(i);
        if (at >= 0 && at < size) {
            target[static_cast<size_t>(at)] += source[i] * gain;
        }
    }
}

void AddWrapped(std::vector<float>& loop, std::span<const float> source, int64_t start, float gain) {
    const int64_t size = static_cast<int64_t>(loop.size());
    if (size == 0) {
        return;
    }
    // In C++ the remainder keeps the sign of `start`, so it is shifted and reduced again: -3 in a
    // loop of 10 gives -3, then 7. A source longer than the loop keeps wrapping and piles up on
    // itself.
    int64_t at = ((start % size) + size) % size;
    for (float sample : source) {
        loop[static_cast<size_t>(at)] += sample * gain;
        if (++at == size) {
            at = 0;
        }
    }
}

void FadeEdges(std::vector<float>& samples, int fadeInSamples, int fadeOutSamples) {
    const int size = static_cast<int>(samples.size());
    for (int i = 0; i < std::min(fadeInSamples, size); ++i) {
        samples[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fadeInSamples);
    }
    for (int i = 0; i < std::min(fadeOutSamples, size); ++i) {
        // Counts back from the end, so the last sample becomes exactly 0. A fade length of 0 skips
        // the loop and its division.
        samples[static_cast<size_t>(size - 1 - i)] *=
            static_cast<float>(i) / static_cast<float>(fadeOutSamples);
    }
}

double LoopFrequency(double hz, int64_t loopSamples, int sampleRate) {
    const double seconds = static_cast<double>(loopSamples) / sampleRate;
    // 440.3 Hz over 2 seconds is 880.6 cycles, rounded to 881, which gives 440.5 Hz. The minimum
    // of one cycle keeps a very low tone from becoming 0 Hz.
    const double cycles = std::max(1.0, std::round(hz * seconds));
    return cycles / seconds;
}

}  // namespace Content
