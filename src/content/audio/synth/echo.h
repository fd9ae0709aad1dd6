// A feedback delay whose repeats get darker, like a horn answered by a distant hillside.
#pragma once

#include <cstddef>
#include <vector>

#include "content/audio/synth/one_pole_filter.h"

namespace Content {

class Echo {
public:
    Echo(float sampleRate, float delaySeconds, float feedback, float mix, float repeatCutoff = 2500.0f);

    float Process(float input);

private:
    std::vector<float> _buffer;
    size_t _index = 0;
    float _feedback;
    float _mix;
    OnePoleFilter _tone;
};

}  // namespace Content
