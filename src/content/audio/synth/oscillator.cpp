/*
 * Produces periodic waveforms from a phase counted in cycles. Next samples the current phase and
 * then advances it, while Sample keeps no state and can be called with a phase of the caller's
 * own. Wrap brings phases into one cycle before the shapes and PolyBlep use them.
 */
#include "content/audio/synth/oscillator.h"

#include <cmath>
#include <numbers>

#include "content/audio/synth/sine_table.h"

namespace Content {

namespace {

// Correction around a unit step at phase 0, spread over one sample on either side.
double PolyBlep(double t, double dt) {
    // At zero frequency there is no step to spread, and the divisions below would fail.
    if (dt <= 0.0) {
        return 0.0;
    }
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return SineTable::Fraction(phase);
}

}  // namespace

Oscillator::Oscillator(Waveform wave, float sampleRate, float frequency, double phase)
    : _wave(wave), _sampleRate(sampleRate) {
    SetFrequency(frequency);
    SetPhase(phase);
}

void Oscillator::SetPhase(double phase) {
    _phase = Wrap(phase);
}

float Oscillator::Next() {
    const float value = Sample(_wave, _phase, _increment, _pulseWidth);
    _phase = Wrap(_phase + _increment);
    return value;
}

float Oscillator::Sample(Waveform wave, double phase, double increment, float pulseWidth) {
    const double t = Wrap(phase);
    const double dt = std::fabs(increment);
    switch (wave) {
        case Waveform::Sine:
            return SineTable::Cycles(t);
        case Waveform::Triangle:
            return static_cast<float>(4.0 * std::fabs(t - 0.5) - 1.0);
        case Waveform::Saw:
            // The saw drops from 1 to -1 at the wrap. PolyBlep nears 1 just before it and is -1 at
            // phase 0, so both sides meet at 0.
            return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt));
        case Waveform::Square:
        case Waveform::Pulse: {
            const double width = wave == Waveform::Square ? 0.5 : static_cast<double>(pulseWidth);
            double value = t < width ? 1.0 : -1.0;
            value += PolyBlep(t, dt);
            // The fall sits at t = width; adding 1 - width moves it to phase 0, where PolyBlep
            // expects a step, and the minus sign makes it a downward one.
            value -= PolyBlep(Wrap(t + 1.0 - width), dt);
            // Remove the DC a narrow pulse carries, so mixes stay centred.
            return static_cast<float>(value - (2.0 * width - 1.0));
        }
    }
    return 0.0f;
}

}  // namespace Content
