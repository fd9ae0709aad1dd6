// A half-line from an origin along a unit direction.
#include "engine/scene/ray.h"

#include "engine/scene/math.h"

namespace Engine {

Ray::Ray(glm::vec3 rayOrigin, glm::vec3 rayDirection)
    : origin(rayOrigin), direction(Math::Normalize(rayDirection)) {}

}  // namespace Engine
