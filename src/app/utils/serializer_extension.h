// The engine's value types as named float values ("x", "y", ...), the shape a generic serialiser or a
// debugging dump can store without knowing the types.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>

#include "engine/core/bounds.h"

namespace Utils {

using NamedFloats = std::map<std::string, float>;

class SerializerExtension {
public:
    // "x", "y".
    static NamedFloats ToNamedFloats(const glm::vec2& vector);
    // "x", "y", "z".
    static NamedFloats ToNamedFloats(const glm::vec3& vector);
    // Centre "cx", "cy", "cz" and extents "ex", "ey", "ez".
    static NamedFloats ToNamedFloats(const Engine::Bounds& bounds);
    // "m00" to "m33": row digit, then column digit ("m03" is the x of the translation).
    static NamedFloats ToNamedFloats(const glm::mat4& matrix);

    // The reverse conversions read exactly the names above; a missing name throws std::out_of_range,
    // extra names are ignored.
    static glm::vec2 ToVector2(const NamedFloats& values);
    static glm::vec3 ToVector3(const NamedFloats& values);
    static Engine::Bounds ToBounds(const NamedFloats& values);
    static glm::mat4 ToMatrix4x4(const NamedFloats& values);
};

}  // namespace Utils
