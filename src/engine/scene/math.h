// The engine's math conventions in one place. Axes are left-handed: x right, y up, z forward. Angles
// are in degrees. A rotation's forward is it applied to (0, 0, 1), its right to (1, 0, 0), its up to
// (0, 1, 0). Every interpolation clamps its factor to [0, 1].
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine::Math {

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Vectors shorter than this have no direction: normalising one gives zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

float Clamp01(float value);

float Lerp(float from, float to, float t);
glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t);
// Component-wise along the shorter arc, then normalised.
glm::quat Lerp(glm::quat from, glm::quat to, float t);
// Spherical, along the shorter arc.
glm::quat Slerp(glm::quat from, glm::quat to, float t);

// Unit length, or zero for a vector shorter than kNormalizeEpsilon.
glm::vec3 Normalize(glm::vec3 value);

// The unsigned angle between two directions, 0 to 180; 0 when either is (nearly) zero.
float Angle(glm::vec3 from, glm::vec3 to);
// Angle() with a minus sign when dot(axis, cross(from, to)) < 0.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

// Rotates about z by `z`, then about x by `x`, then about y by `y`, each about the fixed world axes,
// so Euler(pitch, yaw, 0) looks along (sin yaw cos pitch, -sin pitch, cos yaw cos pitch).
glm::quat Euler(float x, float y, float z);
glm::quat Euler(glm::vec3 degrees);
// The angles Euler() takes back, each in [0, 360). Looking straight up or down, z is 0.
glm::vec3 EulerAngles(glm::quat rotation);

glm::quat AngleAxis(float degrees, glm::vec3 axis);

// +z along forward and +y as close to up as it can be; a zero forward gives no rotation, and an up
// parallel to forward gives the shortest turn from +z to forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);

glm::vec3 Forward(glm::quat rotation);
glm::vec3 Right(glm::quat rotation);
glm::vec3 Up(glm::quat rotation);

}  // namespace Engine::Math
