/*
 * Adds a delayed copy of the signal to itself through a ring buffer as long as the delay.
 */
#include "content/audio/synth/echo.h"

#include <algorithm>

namespace Content {

Echo::Echo(float sampleRate, float delaySeconds, float feedback, float mix, float repeatCutoff)
    : _buffer(std::max<size_t>(1, static_cast<size_t>(delaySeconds * sampleRate)), 0.0f),
      _feedback(feedback),
      _mix(mix),
      _tone(sampleRate, repeatCutoff) {}

float Echo::Process(float input) {
    // Read before the write below: this slot still holds the sample from one full buffer ago.
    const float delayed = _buffer[_index];
    _buffer[_index] = input + _tone.LowPass(delayed) * _feedback;
    _index = _index + 1 == _buffer.size() ? 0 : _index + 1;
    return input + delayed * _mix;
}

}  // namespace Content
