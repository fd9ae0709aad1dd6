/*
 * Turns glm vectors, a 4x4 matrix and bounds into maps from component name to float, and back.
 * Each pair of conversions must spell its keys alike, the matrix pair through MatrixName, or the
 * way back throws. Reading goes through Get, so an absent component stops the conversion instead
 * of becoming 0.
 */
#include "app/utils/serializer_extension.h"

#include <stdexcept>

namespace Utils {
namespace {

// map::at would throw the same exception type, but its message would not say which value is
// missing.
float Get(const NamedFloats& values, const std::string& name) {
    const auto found = values.find(name);
    if (found == values.end()) {
        throw std::out_of_range("SerializerExtension: missing value \"" + name + "\"");
    }
    return found->second;
}

// "m" + row digit + column digit.
std::string MatrixName(int row, int column) {
    // The braces build the string from three characters. Adding to '0' works for single digits
    // only: row 0, column 3 gives "m03".
    return std::string{'m', static_cast<char>('0' + row), static_cast<char>('0' + column)};
}

}  // namespace

NamedFloats SerializerExtension::ToNamedFloats(const glm::vec2& vector) {
    return {{"x", vector.x}, {"y", vector.y}};
}

NamedFloats SerializerExtension::ToNamedFloats(const glm::vec3& vector) {
    return {{"x", vector.x}, {"y", vector.y}, {"z", vector.z}};
}

NamedFloats SerializerExtension::ToNamedFloats(const Engine::Bounds& bounds) {
    return {{"cx", bounds.center.x},  {"cy", bounds.center.y},  {"cz", bounds.center.z},
            {"ex", bounds.extents.x}, {"ey", bounds.extents.y}, {"ez", bounds.extents.z}};
}

NamedFloats SerializerExtension::ToNamedFloats(const glm::mat4& matrix) {
    NamedFloats values;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            values[MatrixName(row, column)] = matrix[column][row];  // glm indexes column first
        }
    }
    return values;
}

glm::vec2 SerializerExtension::ToVector2(const NamedFloats& values) {
    return {Get(values, "x"), Get(values, "y")};
}

glm::vec3 SerializerExtension::ToVector3(const NamedFloats& values) {
    return {Get(values, "x"), Get(values, "y"), Get(values, "z")};
}

Engine::Bounds SerializerExtension::ToBounds(const NamedFloats& values) {
    return Engine::Bounds({Get(values, "cx"), Get(values, "cy"), Get(values, "cz")},
                          {Get(values, "ex"), Get(values, "ey"), Get(values, "ez")});
}

glm::mat4 SerializerExtension::ToMatrix4x4(const NamedFloats& values) {
    glm::mat4 matrix(0.0f);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Repeats the writer's index swap: "m03" goes to matrix[3][0]. Swapping on one side
            // only would transpose the matrix.
            matrix[column][row] = Get(values, MatrixName(row, column));
        }
    }
    return matrix;
}

}  // namespace Utils
