// One finger as the gestures see it: the platform's finger id and where it is, in pixels from the
// bottom left. The hub reuses these records frame after frame.
#pragma once

#include <glm/vec2.hpp>

namespace Corvane::InputGestures {

struct InputGesturesTouch {
    static constexpr int InvalidId = -1;

    int Id = InvalidId;
    glm::vec2 Position{0.0f};

    InputGesturesTouch() = default;
    InputGesturesTouch(int id, glm::vec2 position) : Id(id), Position(position) {}
};

}  // namespace Corvane::InputGestures
