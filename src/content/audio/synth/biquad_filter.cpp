/*
 * Turns a filter type, a frequency and a q into five coefficients and runs a signal through them
 * sample by sample. Set does the maths in double and stores floats; Process combines them with _z1
 * and _z2, the only memory of earlier samples. That memory belongs to one signal, so two signals
 * cannot share an instance, and Reset clears it before an unrelated one.
 */
#include "content/audio/synth/biquad_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content {

BiquadFilter::BiquadFilter(FilterType type, float sampleRate, float frequency, float q, float gainDb)
    : _type(type), _sampleRate(sampleRate) {
    Set(frequency, q, gainDb);
}

void BiquadFilter::Set(float frequency, float q, float gainDb) {
    // Keep the corner below Nyquist: above it the formulas turn unstable.
    const double f = std::clamp(static_cast<double>(frequency), 1.0, 0.49 * _sampleRate);
    const double w0 = 2.0 * std::numbers::pi * f / _sampleRate;
    const double cosW = std::cos(w0);
    // The floor of 0.05 keeps a zero q from dividing by zero and a negative one from turning alpha
    // negative, which would make the filter unstable.
    const double alpha = std::sin(w0) / (2.0 * std::max(0.05, static_cast<double>(q)));
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    switch (_type) {
        case FilterType::LowPass:
            b0 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            b2 = b0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cosW;
            a2 = 1.0 - alpha;
            break;
        case FilterType::HighPass:
            b0 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            b2 = b0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cosW;
            a2 = 1.0 - alpha;
            break;
        case FilterType::BandPass:  // 0 dB at the centre
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cosW;
            a2 = 1.0 - alpha;
            break;
        case FilterType::Peak: {
            // Divided by 40, not 20, because the centre gain is alpha * a over alpha / a, which is
            // a squared: 6 dB gives a = 1.413 and a gain of 1.995.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1.0 + alpha * a;
            b1 = -2.0 * cosW;
            b2 = 1.0 - alpha * a;
            a0 = 1.0 + alpha / a;
            a1 = -2.0 * cosW;
            a2 = 1.0 - alpha / a;
            break;
        }
    }
    // Dividing by a0 makes the leading feedback coefficient 1, so Process never needs it.
    _b0 = static_cast<float>(b0 / a0);
    _b1 = static_cast<float>(b1 / a0);
    _b2 = static_cast<float>(b2 / a0);
    _a1 = static_cast<float>(a1 / a0);
    _a2 = static_cast<float>(a2 / a0);
}

float BiquadFilter::Process(float input) {
    // Transposed direct form II: good behaviour with float state.
    const float output = _b0 * input + _z1;
    // Must run before _z2 is overwritten, since it takes the previous sample's value.
    _z1 = _b1 * input - _a1 * output + _z2;
    _z2 = _b2 * input - _a2 * output;
    // A filter ringing out into silence would otherwise sink into slow denormal floats.
    if (std::fabs(_z1) < 1e-18f && std::fabs(_z2) < 1e-18f) {
        _z1 = 0.0f;
        _z2 = 0.0f;
    }
    return output;
}

void BiquadFilter::Reset() {
    _z1 = 0.0f;
    _z2 = 0.0f;
}

}  // namespace Content
