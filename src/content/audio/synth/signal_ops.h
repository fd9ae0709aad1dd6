// Whole-buffer helpers of the sound makers: placing notes, levels, fades and seamless loops.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace Content {

inline float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
inline int SecondsToSamples(float seconds, int sampleRate) {
    return static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate));
}

float PeakOf(std::span<const float> samples);
// Scales so the loudest sample sits at `peakDb` below full scale (silence stays silence).
void NormalizePeak(std::vector<float>& samples, float peakDb);

// Adds `source` from sample `start` on; what falls outside `target` is dropped.
void AddAt(std::vector<float>& target, std::span<const float> source, int64_t start, float gain = 1.0f);
// Adds `source` from `start` on, wrapping past the end to the beginning: a note that rings over the
// end of a loop sounds on at its start.
void AddWrapped(std::vector<float>& loop, std::span<const float> source, int64_t start, float gain = 1.0f);

// Short linear fades so a one-shot neither starts nor stops with a click.
void FadeEdges(std::vector<float>& samples, int fadeInSamples, int fadeOutSamples);

// The frequency nearest `hz` that fits a whole number of cycles into `loopSamples`, so a tone that
// runs through a loop meets itself at the seam.
double LoopFrequency(double hz, int64_t loopSamples, int sampleRate);

// Runs a stateful per-sample process (filter, reverb, echo) over a loop as if the loop had been
// playing forever: the process first hears the last `warmUpSamples` of the loop, then the loop itself,
// so its tail from the end of the loop lands at the beginning. `process` maps one sample to one sample.
template <typename Process>
void ProcessLooped(std::vector<float>& loop, int64_t warmUpSamples, Process&& process) {
    const int64_t length = static_cast<int64_t>(loop.size());
    if (length == 0) {
        return;
    }
    for (int64_t i = -warmUpSamples; i < 0; ++i) {
        const int64_t wrapped = ((i % length) + length) % length;
        process(loop[static_cast<size_t>(wrapped)]);
    }
    for (float& sample : loop) {
        sample = process(sample);
    }
}

}  // namespace Content
