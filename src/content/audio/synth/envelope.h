// Loudness (or any parameter) over time as a chain of breakpoints: attack, decay, sustain, release.
#pragma once

#include <span>
#include <vector>

namespace Content {

class Envelope {
public:
    struct Point {
        float Time = 0.0f;   // seconds from the start
        float Level = 0.0f;  // value reached at Time
        // Shape of the segment that ends here: 0 is a straight line, positive bends it like a
        // natural decay (fast first, slow later), negative the other way.
        float Curve = 0.0f;
    };

    Envelope() = default;
    // Points in increasing time; before the first the level is the first's, after the last the last's.
    explicit Envelope(std::vector<Point> points);

    // Rises in `attack`, falls to `sustain` in `decay`, holds for `hold`, then fades out in `release`.
    static Envelope Adsr(float attack, float decay, float sustain, float hold, float release);
    // A quick rise and a natural exponential-looking fall to silence.
    static Envelope Percussive(float attack, float decay, float curve = 4.0f);

    float At(float time) const;
    // The level at every sample of `out`: exact every 16 samples and joined by straight lines there
    // between, which sounds the same and costs a fraction of evaluating every sample.
    void Render(std::span<float> out, float sampleRate) const;
    float Duration() const { return _points.empty() ? 0.0f : _points.back().Time; }

private:
    std::vector<Point> _points;
};

}  // namespace Content
