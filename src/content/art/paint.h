// What fills a shape: a flat colour or a linear or radial gradient through colour stops.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/color.h"

namespace Content {

// 0xRRGGBB as a colour, with an alpha.
Engine::Color Rgb(uint32_t rgb, float alpha = 1.0f);
Engine::Color Mix(const Engine::Color& a, const Engine::Color& b, float t);
Engine::Color WithAlpha(const Engine::Color& color, float alpha);

class Paint {
public:
    struct Stop {
        float At = 0.0f;  // 0 to 1 along the gradient
        Engine::Color Color;
    };

    Paint(const Engine::Color& color)
        : Paint(Kind::Solid, {}, {}, 0.0f, {{0.0f, color}}) {}  // NOLINT: a colour is a paint

    static Paint Linear(glm::vec2 from, glm::vec2 to, std::vector<Stop> stops);
    static Paint Linear(glm::vec2 from, const Engine::Color& fromColor, glm::vec2 to,
                        const Engine::Color& toColor);
    static Paint Radial(glm::vec2 centre, float radius, std::vector<Stop> stops);
    static Paint Radial(glm::vec2 centre, float radius, const Engine::Color& inner,
                        const Engine::Color& outer);

    // The colour at a point (design units), not premultiplied.
    Engine::Color At(glm::vec2 point) const;

private:
    enum class Kind { Solid, Linear, Radial };

    Paint(Kind kind, glm::vec2 a, glm::vec2 b, float radius, std::vector<Stop> stops)
        : _kind(kind), _a(a), _b(b), _radius(radius), _stops(std::move(stops)) {}

    Engine::Color AlongStops(float t) const;

    Kind _kind;
    glm::vec2 _a;
    glm::vec2 _b;
    float _radius;
    std::vector<Stop> _stops;
};

}  // namespace Content
