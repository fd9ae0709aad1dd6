// A small room-to-hall reverb (parallel damped combs into allpasses) that puts sounds in a space.
#pragma once

#include <cstddef>
#include <vector>

namespace Content {

class Reverb {
public:
    struct Settings {
        float RoomSize = 0.8f;  // 0 to 1: longer tail
        float Damping = 0.4f;   // 0 to 1: darker tail
        float Wet = 0.3f;
        float Dry = 1.0f;
        float PreDelaySeconds = 0.015f;
    };

    Reverb(float sampleRate, Settings settings);

    float Process(float input);

private:
    struct Comb {
        std::vector<float> Buffer;
        size_t Index = 0;
        float Store = 0.0f;
    };
    struct Allpass {
        std::vector<float> Buffer;
        size_t Index = 0;
    };

    Settings _settings;
    float _feedback;
    std::vector<Comb> _combs;
    std::vector<Allpass> _allpasses;
    std::vector<float> _preDelay;
    size_t _preDelayIndex = 0;
};

}  // namespace Content
