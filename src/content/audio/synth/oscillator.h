// Band-limited oscillators: the raw tones every synthesized sound starts from.
#pragma once

namespace Content {

enum class Waveform { Sine, Triangle, Saw, Square, Pulse };

class Oscillator {
public:
    Oscillator(Waveform wave, float sampleRate, float frequency = 440.0f, double phase = 0.0);

    void SetFrequency(float hz) { _increment = static_cast<double>(hz) / _sampleRate; }
    void SetPhase(double phase);
    // Share of the cycle spent high, for Pulse (0.5 makes it a square).
    void SetPulseWidth(float width) { _pulseWidth = width; }

    // The current sample, then one sample step on.
    float Next();

    // One sample of the wave at `phase` (cycles, 0 to 1) when the phase moves `increment` cycles per
    // sample. Saw, square and pulse are smoothed at their jumps (polyBLEP) so high notes do not alias.
    static float Sample(Waveform wave, double phase, double increment, float pulseWidth = 0.5f);

private:
    Waveform _wave;
    double _sampleRate;
    double _phase = 0.0;  // double: long notes keep their pitch and loops keep their phase
    double _increment = 0.0;
    float _pulseWidth = 0.5f;
};

}  // namespace Content
