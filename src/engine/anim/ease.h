// How a keyframed value moves from one key to the next: evenly, or starting or ending gently.
#pragma once

namespace Engine {

enum class Ease { Linear, In, Out, InOut };

// Maps progress t in [0, 1] to eased progress, also in [0, 1] with 0 and 1 kept.
constexpr float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::In:
            return t * t;
        case Ease::Out:
            return t * (2.0f - t);
        case Ease::InOut:
            return t * t * (3.0f - 2.0f * t);
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace Engine
