/*
 * Evaluates a level over time from a list of breakpoints. The constructor rejects points that step
 * back in time, and At relies on that order when it looks for the segment around a moment. Render
 * calls At once per block and interpolates between the results.
 */
#include "content/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Content {

Envelope::Envelope(std::vector<Point> points) : _points(std::move(points)) {
    for (size_t i = 1; i < _points.size(); ++i) {
        // Equal times pass and make a jump; past the first point, At gives the later level at that
        // moment.
        if (_points[i].Time < _points[i - 1].Time) {
            throw std::invalid_argument("envelope points must be in increasing time");
        }
    }
}

Envelope Envelope::Adsr(float attack, float decay, float sustain, float hold, float release) {
    return Envelope({{0.0f, 0.0f},
                     {attack, 1.0f, -1.5f},
                     {attack + decay, sustain, 3.0f},
                     {attack + decay + hold, sustain},
                     {attack + decay + hold + release, 0.0f, 3.0f}});
}

Envelope Envelope::Percussive(float attack, float decay, float curve) {
    return Envelope({{0.0f, 0.0f}, {attack, 1.0f}, {attack + decay, 0.0f, curve}});
}

float Envelope::At(float time) const {
    if (_points.empty()) {
        return 0.0f;
    }
    if (time <= _points.front().Time) {
        return _points.front().Level;
    }
    for (size_t i = 1; i < _points.size(); ++i) {
        const Point& end = _points[i];
        if (time >= end.Time) {
            continue;
        }
        const Point& start = _points[i - 1];
        const float span = end.Time - start.Time;
        float x = span > 0.0f ? (time - start.Time) / span : 1.0f;
        if (end.Curve != 0.0f) {
            // The divisor is the bend's value at x = 1, so the segment still ends exactly on its
            // level. Curve 4 at x = 0.5 gives 0.865 / 0.982 = 0.88. Curve 0 would be 0 / 0, hence
            // the test.
            x = (1.0f - std::exp(-end.Curve * x)) / (1.0f - std::exp(-end.Curve));
        }
        return start.Level + (end.Level - start.Level) * x;
    }
    return _points.back().Level;
}

void Envelope::Render(std::span<float> out, float sampleRate) const {
    constexpr size_t kBlock = 16;
    float from = At(0.0f);
    for (size_t start = 0; start < out.size(); start += kBlock) {
        // Taken at the full block end even if `out` stops sooner, so a short last block keeps its
        // slope.
        const float to = At(static_cast<float>(start + kBlock) / sampleRate);
        const size_t end = std::min(out.size(), start + kBlock);
        for (size_t i = start; i < end; ++i) {
            out[i] = from + (to - from) * static_cast<float>(i - start) / static_cast<float>(kBlock);
        }
        from = to;
    }
}

}  // namespace Content
