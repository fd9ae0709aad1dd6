/*
 * Builds shapes as closures that return a signed distance, each paired with a box that limits
 * where a rasteriser has to look. Basic outlines compute the distance directly, stars and regular
 * polygons only generate corners for the polygon code, and the combining methods wrap the closures
 * of existing shapes. Those closures are copied, so a combined shape does not depend on its
 * sources staying alive, and every further combination adds a nested call per query. A box may be
 * larger than its shape but must not be smaller, or parts would be cut off.
 */
#include "content/art/shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Content {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Projects the point onto the line and clamps to the ends. A segment of no length falls back to
// the distance to its single point.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float lengthSquared = glm::dot(ba, ba);
    const float h = lengthSquared > 0.0f ? std::clamp(glm::dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

// An empty list gives a box of no size at the origin.
void Bounds(const std::vector<glm::vec2>& points, glm::vec2& min, glm::vec2& max) {
    min = points.empty() ? glm::vec2(0.0f) : points.front();
    max = min;
    for (const glm::vec2& p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

}  // namespace

Shape Shape::Circle(glm::vec2 centre, float radius) {
    return Shape([=](glm::vec2 p) { return glm::length(p - centre) - radius; }, centre - glm::vec2(radius),
                 centre + glm::vec2(radius));
}

Shape Shape::Ellipse(glm::vec2 centre, glm::vec2 radii) {
    // Distance scaled by the gradient: close to exact near the edge, which is where it matters.
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 local = p - centre;
            const float k = glm::length(local / radii);
            const float g = glm::length(local / (radii * radii));
            // On the axes this is exact: with radii 6 and 11, a point 7.2 to the right has k = 1.2
            // and g = 0.2, giving 1.2. At the centre g is 0, so the depth to the nearer side is
            // returned instead.
            return g > 0.0f ? k * (k - 1.0f) / g : -std::min(radii.x, radii.y);
        },
        centre - radii, centre + radii);
}

Shape Shape::Rect(glm::vec2 min, glm::vec2 max) {
    return RoundedRect(min, max, 0.0f, 0.0f);
}

Shape Shape::RoundedRect(glm::vec2 min, glm::vec2 max, float radius) {
    return RoundedRect(min, max, radius, radius);
}

Shape Shape::RoundedRect(glm::vec2 min, glm::vec2 max, float topRadius, float bottomRadius) {
    const glm::vec2 centre = 0.5f * (min + max);
    const glm::vec2 half = 0.5f * (max - min);
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 local = p - centre;
            // With y pointing down, a negative local y is the top half. The radius is capped at
            // half the shorter side, so an oversized one gives a pill or a circle.
            const float r = std::min(local.y < 0.0f ? topRadius : bottomRadius, std::min(half.x, half.y));
            const glm::vec2 q = glm::abs(local) - half + glm::vec2(r);
            // The first term measures outside a corner or edge, the second the depth inside. For a
            // box of half size 44 by 13 with radius 4, the centre gives q = (-40, -9), hence 0 - 9
            // - 4 = -13, the distance to the nearest side.
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        min, max);
}

Shape Shape::Polygon(std::vector<glm::vec2> points) {
    glm::vec2 min, max;
    Bounds(points, min, max);
    return Shape(
        [points = std::move(points)](glm::vec2 p) {
            const size_t n = points.size();
            // Fewer than three corners enclose nothing, so every point counts as far outside and
            // nothing is painted.
            if (n < 3) {
                return 1e9f;
            }
            float best = glm::dot(p - points[0], p - points[0]);
            float sign = 1.0f;
            // j trails i and starts at the last corner, so the closing edge is included without
            // repeating the first point in the list.
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                const glm::vec2 e = points[j] - points[i];
                const glm::vec2 w = p - points[i];
                const float h = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                const glm::vec2 b = w - e * h;
                best = std::min(best, glm::dot(b, b));
                // Crossing count along a horizontal ray: odd means inside.
                const bool above = p.y >= points[i].y;
                const bool below = p.y < points[j].y;
                const bool left = e.x * w.y > e.y * w.x;
                // One comparison includes equality and the other does not, so a ray passing
                // exactly through a corner shared by a rising pair of edges counts it once, not
                // twice. Each crossing flips the sign.
                if ((above && below && left) || (!above && !below && !left)) {
                    sign = -sign;
                }
            }
            return sign * std::sqrt(best);
        },
        min, max);
}

Shape Shape::Stroke(std::vector<glm::vec2> points, float width, bool closed) {
    glm::vec2 min, max;
    Bounds(points, min, max);
    const float half = 0.5f * width;
    return Shape(
        [points = std::move(points), half, closed](glm::vec2 p) {
            float best = 1e9f;
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
            }
            // Two points are already joined by the loop above, so closing only matters from three
            // onwards.
            if (closed && points.size() > 2) {
                best = std::min(best, SegmentDistance(p, points.back(), points.front()));
            }
            // A single point has no segment to measure, so it becomes a round dot as wide as the
            // stroke.
            if (points.size() == 1) {
                best = glm::length(p - points.front());
            }
            return best - half;
        },
        min - glm::vec2(half), max + glm::vec2(half));
}

Shape Shape::Ring(glm::vec2 centre, float radius, float width) {
    const float half = 0.5f * width;
    return Shape([=](glm::vec2 p) { return std::fabs(glm::length(p - centre) - radius) - half; },
                 centre - glm::vec2(radius + half), centre + glm::vec2(radius + half));
}

Shape Shape::Arc(glm::vec2 centre, float radius, float width, float fromDegrees, float toDegrees) {
    const float half = 0.5f * width;
    const float from = fromDegrees * kDegrees;
    const float span = (toDegrees - fromDegrees) * kDegrees;
    const glm::vec2 start = centre + radius * glm::vec2(std::cos(from), std::sin(from));
    const glm::vec2 end = centre + radius * glm::vec2(std::cos(from + span), std::sin(from + span));
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 d = p - centre;
            float angle = std::atan2(d.y, d.x) - from;
            const float turn = 2.0f * std::numbers::pi_v<float>;
            // Wraps the angle, measured from the start, into one full turn. For an arc from -20 to
            // 60 degrees the span is 80: a point at 350 degrees wraps to 10 and lies on the band,
            // while one at 90 becomes 110 and is measured to the nearer end. The end angle must
            // not be below the start, or the span is negative and only the caps remain.
            angle -= turn * std::floor(angle / turn);
            if (angle <= span) {
                return std::fabs(glm::length(d) - radius) - half;
            }
            return std::min(glm::length(p - start), glm::length(p - end)) - half;
        },
        centre - glm::vec2(radius + half), centre + glm::vec2(radius + half));
}

// Corners alternate between the two radii, half a point apart: 36 degrees for five points. The -90
// turns the first tip straight up, unlike RegularPolygon, whose first corner is to the right when
// unrotated.
Shape Shape::Star(glm::vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle =
            (rotationDegrees - 90.0f) * kDegrees + std::numbers::pi_v<float> * static_cast<float>(i) / points;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(corners));
}

Shape Shape::RegularPolygon(glm::vec2 centre, float radius, int sides, float rotationDegrees) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < sides; ++i) {
        const float angle =
            rotationDegrees * kDegrees + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / sides;
        corners.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(corners));
}

// Lowering every distance moves the edge outwards, so a circle of radius 10 grown by 3 behaves as
// one of 13. When shrinking, the old box is kept, which is merely looser than needed.
Shape Shape::Grown(float amount) const {
    const DistanceFunction inner = _distance;
    const glm::vec2 grow(std::max(0.0f, amount));
    return Shape([inner, amount](glm::vec2 p) { return inner(p) - amount; }, _min - grow, _max + grow);
}

// The query is moved back by the offset, which has the effect of moving the shape forward.
Shape Shape::Moved(glm::vec2 offset) const {
    const DistanceFunction inner = _distance;
    return Shape([inner, offset](glm::vec2 p) { return inner(p - offset); }, _min + offset, _max + offset);
}

// A point is inside if it is inside either shape. Growing the result therefore outlines the merged
// silhouette, without lines where the parts overlap.
Shape Shape::Union(const Shape& other) const {
    const DistanceFunction a = _distance;
    const DistanceFunction b = other._distance;
    return Shape([a, b](glm::vec2 p) { return std::min(a(p), b(p)); }, glm::min(_min, other._min),
                 glm::max(_max, other._max));
}

// Negating the other distance swaps its inside and outside. Removing area cannot enlarge the
// shape, so its own box still holds.
Shape Shape::Subtract(const Shape& other) const {
    const DistanceFunction a = _distance;
    const DistanceFunction b = other._distance;
    return Shape([a, b](glm::vec2 p) { return std::max(a(p), -b(p)); }, _min, _max);
}

// The larger distance is negative only where both are. If the boxes do not meet, the resulting Min
// lies beyond Max on some axis.
Shape Shape::Intersect(const Shape& other) const {
    const DistanceFunction a = _distance;
    const DistanceFunction b = other._distance;
    return Shape([a, b](glm::vec2 p) { return std::max(a(p), b(p)); }, glm::max(_min, other._min),
                 glm::min(_max, other._max));
}

}  // namespace Content
