/*
 * Turns a point into a colour by reducing every gradient to one number, its position along the
 * stops, and interpolating between the two stops around it. Linear paints get that number by
 * projection and radial ones by distance from the centre; a flat colour skips the step. Channels
 * are mixed without premultiplying, alpha included.
 */
#include "content/art/paint.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Content {

Engine::Color Rgb(uint32_t rgb, float alpha) {
    return Engine::Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                         static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                         static_cast<float>(rgb & 0xff) / 255.0f, alpha);
}

Engine::Color Mix(const Engine::Color& a, const Engine::Color& b, float t) {
    return Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t);
}

Engine::Color WithAlpha(const Engine::Color& color, float alpha) {
    return Engine::Color(color.r, color.g, color.b, alpha);
}

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, std::vector<Stop> stops) {
    return Paint(Kind::Linear, from, to, 0.0f, std::move(stops));
}

Paint Paint::Linear(glm::vec2 from, const Engine::Color& fromColor, glm::vec2 to,
                    const Engine::Color& toColor) {
    return Linear(from, to, {{0.0f, fromColor}, {1.0f, toColor}});
}

Paint Paint::Radial(glm::vec2 centre, float radius, std::vector<Stop> stops) {
    return Paint(Kind::Radial, centre, {}, radius, std::move(stops));
}

Paint Paint::Radial(glm::vec2 centre, float radius, const Engine::Color& inner, const Engine::Color& outer) {
    return Radial(centre, radius, {{0.0f, inner}, {1.0f, outer}});
}

Engine::Color Paint::At(glm::vec2 point) const {
    switch (_kind) {
        case Kind::Solid:
            return _stops.front().Color;
        case Kind::Linear: {
            const glm::vec2 axis = _b - _a;
            const float lengthSquared = glm::dot(axis, axis);
            // The projection divided by the squared length runs from 0 at the start to 1 at the
            // end: on an axis from y 10 to y 50, a point at y 20 gives 10 * 40 / 1600 = 0.25. An
            // axis of no length yields the first stop.
            return AlongStops(lengthSquared > 0.0f ? glm::dot(point - _a, axis) / lengthSquared : 0.0f);
        }
        case Kind::Radial:
            return AlongStops(_radius > 0.0f ? glm::length(point - _a) / _radius : 0.0f);
    }
    return _stops.front().Color;
}

Engine::Color Paint::AlongStops(float t) const {
    if (_stops.empty()) {
        return Engine::Color();
    }
    if (t <= _stops.front().At) {
        return _stops.front().Color;
    }
    // Stops must be in ascending order, since the first one beyond t ends the search. With stops
    // at 0, 0.45 and 1, t = 0.6 lies 0.15 / 0.55, about 27%, of the way from the second to the
    // third. Two stops at one position make a hard edge.
    for (size_t i = 1; i < _stops.size(); ++i) {
        if (t < _stops[i].At) {
            const Stop& a = _stops[i - 1];
            const Stop& b = _stops[i];
            return Mix(a.Color, b.Color, (t - a.At) / std::max(1e-6f, b.At - a.At));
        }
    }
    // Past the last stop its colour continues unchanged, so a gradient may be smaller than the
    // shape it fills.
    return _stops.back().Color;
}

}  // namespace Content
