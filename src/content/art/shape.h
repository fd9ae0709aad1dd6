// A 2D shape described by its signed distance (negative inside, positive outside): edges come out
// anti-aliased at any size, outlines are a grown copy, soft shadows a blurred one.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace Content {

class Shape {
public:
    using DistanceFunction = std::function<float(glm::vec2)>;

    Shape(DistanceFunction distance, glm::vec2 min, glm::vec2 max)
        : _distance(std::move(distance)), _min(min), _max(max) {}

    static Shape Circle(glm::vec2 centre, float radius);
    static Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
    static Shape Rect(glm::vec2 min, glm::vec2 max);
    static Shape RoundedRect(glm::vec2 min, glm::vec2 max, float radius);
    // Different rounding at the top and at the bottom (a tab is round on top, square below).
    static Shape RoundedRect(glm::vec2 min, glm::vec2 max, float topRadius, float bottomRadius);
    // Any simple polygon, convex or not, by its corners in order.
    static Shape Polygon(std::vector<glm::vec2> points);
    // A line of `width` through the points, with round ends and joins.
    static Shape Stroke(std::vector<glm::vec2> points, float width, bool closed = false);
    static Shape Ring(glm::vec2 centre, float radius, float width);
    // Part of a ring from `fromDegrees` to `toDegrees` (0 is to the right, angles grow clockwise on
    // screen since y points down), with round ends.
    static Shape Arc(glm::vec2 centre, float radius, float width, float fromDegrees, float toDegrees);
    static Shape Star(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                      float rotationDegrees = 0.0f);
    // A regular polygon with `sides` corners, the first at `rotationDegrees`.
    static Shape RegularPolygon(glm::vec2 centre, float radius, int sides, float rotationDegrees = 0.0f);

    // Outward by `amount` (rounding the corners), inward for a negative amount.
    Shape Grown(float amount) const;
    Shape Moved(glm::vec2 offset) const;
    Shape Union(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    Shape Intersect(const Shape& other) const;

    float Distance(glm::vec2 point) const { return _distance(point); }
    // Everything inside lies in [Min, Max].
    glm::vec2 Min() const { return _min; }
    glm::vec2 Max() const { return _max; }

private:
    DistanceFunction _distance;
    glm::vec2 _min;
    glm::vec2 _max;
};

}  // namespace Content
