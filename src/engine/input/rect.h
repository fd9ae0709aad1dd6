// An axis-aligned rectangle in pixels: its bottom-left corner and its size.
#pragma once

#include <glm/vec2.hpp>

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // The left and bottom edges are inside, the right and top edges are not.
    constexpr bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
