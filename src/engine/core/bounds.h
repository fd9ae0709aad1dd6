// An axis-aligned box given by its centre and its half sizes (extents).
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    constexpr Bounds() = default;
    constexpr Bounds(glm::vec3 boxCenter, glm::vec3 boxExtents) : center(boxCenter), extents(boxExtents) {}

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }

    bool operator==(const Bounds& other) const { return center == other.center && extents == other.extents; }
};

}  // namespace Engine
