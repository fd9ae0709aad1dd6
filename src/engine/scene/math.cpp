// The engine's math conventions (see math.h).
#include "engine/scene/math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace Engine::Math {

namespace {

// Below this product of squared lengths two vectors make no angle.
constexpr float kAngleEpsilon = 1e-15f;

float Degrees(float radians) {
    return radians * (180.0f / glm::pi<float>());
}
float Radians(float degrees) {
    return degrees * (glm::pi<float>() / 180.0f);
}

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number plus 360 rounds to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The shortest turn taking +z to a unit direction.
glm::quat FromForwardTo(glm::vec3 direction) {
    const float cosine = glm::dot(kForward, direction);
    if (cosine < -0.99999f) {
        return glm::quat(0.0f, 0.0f, 1.0f, 0.0f);  // half a turn about y
    }
    const glm::vec3 axis = glm::cross(kForward, direction);
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

glm::quat Lerp(glm::quat from, glm::quat to, float t) {
    t = Clamp01(t);
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    const glm::quat mixed(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                          from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    return glm::normalize(mixed);
}

glm::quat Slerp(glm::quat from, glm::quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

glm::vec3 Normalize(glm::vec3 value) {
    const float length = glm::length(value);
    return length > kNormalizeEpsilon ? value / length : glm::vec3(0.0f);
}

float Angle(glm::vec3 from, glm::vec3 to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kAngleEpsilon) {
        return 0.0f;
    }
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return Degrees(std::acos(cosine));
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::quat Euler(float x, float y, float z) {
    const glm::quat aboutX = glm::angleAxis(Radians(x), kRight);
    const glm::quat aboutY = glm::angleAxis(Radians(y), kUp);
    const glm::quat aboutZ = glm::angleAxis(Radians(z), kForward);
    return aboutY * aboutX * aboutZ;
}

glm::quat Euler(glm::vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 EulerAngles(glm::quat rotation) {
    rotation = glm::normalize(rotation);
    const glm::vec3 forward = rotation * kForward;
    const glm::vec3 right = rotation * kRight;
    const glm::vec3 up = rotation * kUp;
    // forward = (cos x sin y, -sin x, cos x cos y); right.y = cos x sin z; up.y = cos x cos z.
    const float x = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
    float y;
    float z;
    if (std::abs(forward.y) < 0.99999f) {
        y = std::atan2(forward.x, forward.z);
        z = std::atan2(right.y, up.y);
    } else {
        // Straight up or down: y and z turn about the same axis, so z takes none of it.
        y = std::atan2(-right.z, right.x);
        z = 0.0f;
    }
    return {Wrap360(Degrees(x)), Wrap360(Degrees(y)), Wrap360(Degrees(z))};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const glm::vec3 unit = Normalize(axis);
    if (unit == glm::vec3(0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(Radians(degrees), unit);
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 f = Normalize(forward);
    if (f == glm::vec3(0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 right = Normalize(glm::cross(up, f));
    if (right == glm::vec3(0.0f)) {
        return FromForwardTo(f);
    }
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::vec3 Forward(glm::quat rotation) {
    return rotation * kForward;
}
glm::vec3 Right(glm::quat rotation) {
    return rotation * kRight;
}
glm::vec3 Up(glm::quat rotation) {
    return rotation * kUp;
}

}  // namespace Engine::Math
