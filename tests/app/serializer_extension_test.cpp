/*
 * Checks the conversion of vectors, bounds and matrices to a map from component name to float, and
 * back. The names are compared literally, because a round trip alone would still pass if both
 * directions used the same wrong names. Reading back looks components up by name, so a missing one
 * throws and extra ones are ignored.
 */
#include "app/utils/serializer_extension.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

using Utils::NamedFloats;
using Utils::SerializerExtension;

namespace {

// For bounds, the first constructor argument goes to the names starting with c and the second to
// those starting with e.
TEST(SerializerExtension, VectorsAndBoundsUseTheirComponentNames) {
    EXPECT_EQ(SerializerExtension::ToNamedFloats(glm::vec2(1.5f, -2.0f)),
              (NamedFloats{{"x", 1.5f}, {"y", -2.0f}}));
    EXPECT_EQ(SerializerExtension::ToNamedFloats(glm::vec3(1.0f, 2.0f, 3.0f)),
              (NamedFloats{{"x", 1.0f}, {"y", 2.0f}, {"z", 3.0f}}));
    const Engine::Bounds bounds({1.0f, 2.0f, 3.0f}, {0.5f, 0.25f, 4.0f});
    EXPECT_EQ(
        SerializerExtension::ToNamedFloats(bounds),
        (NamedFloats{{"cx", 1.0f}, {"cy", 2.0f}, {"cz", 3.0f}, {"ex", 0.5f}, {"ey", 0.25f}, {"ez", 4.0f}}));
}

// Compares without a tolerance, since the floats must pass through unchanged. The matrix joins a
// rotation and a translation, so it is not symmetric and a transposition in one direction would
// show.
TEST(SerializerExtension, ValuesRoundTrip) {
    const glm::vec2 vector2(0.1f, -7.25f);
    const glm::vec3 vector3(3.0f, -0.0f, 1e30f);
    const Engine::Bounds bounds({-1.0f, 0.0f, 1.0f}, {2.0f, 3.0f, 4.0f});
    const glm::mat4 matrix = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f)), 0.7f,
                                         glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(SerializerExtension::ToVector2(SerializerExtension::ToNamedFloats(vector2)), vector2);
    EXPECT_EQ(SerializerExtension::ToVector3(SerializerExtension::ToNamedFloats(vector3)), vector3);
    EXPECT_EQ(SerializerExtension::ToBounds(SerializerExtension::ToNamedFloats(bounds)), bounds);
    EXPECT_EQ(SerializerExtension::ToMatrix4x4(SerializerExtension::ToNamedFloats(matrix)), matrix);
}

TEST(SerializerExtension, MatrixNamesAreRowThenColumn) {
    glm::mat4 matrix;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // glm indexes the column first, while the names put the row first. Each cell holds its
            // own name as a number: row 2, column 3 holds 23 and must appear as "m23". A swap
            // would put 10 under "m01" instead of 1.
            matrix[column][row] = static_cast<float>(10 * row + column);
        }
    }
    const NamedFloats values = SerializerExtension::ToNamedFloats(matrix);
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(values.at("m00"), 0.0f);
    EXPECT_EQ(values.at("m01"), 1.0f);
    EXPECT_EQ(values.at("m10"), 10.0f);
    EXPECT_EQ(values.at("m23"), 23.0f);
    EXPECT_EQ(values.at("m32"), 32.0f);

    // The translation sits in the last column.
    const NamedFloats translation =
        SerializerExtension::ToNamedFloats(glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 5.0f, 6.0f)));
    // glm::translate stores the offset in matrix[3], the last column, so x is "m03" and "m30"
    // stays 0.
    EXPECT_EQ(translation.at("m03"), 4.0f);
    EXPECT_EQ(translation.at("m13"), 5.0f);
    EXPECT_EQ(translation.at("m23"), 6.0f);
    EXPECT_EQ(translation.at("m30"), 0.0f);
}

TEST(SerializerExtension, MissingNameThrows) {
    EXPECT_THROW(SerializerExtension::ToVector3({{"x", 1.0f}, {"y", 2.0f}}), std::out_of_range);
    NamedFloats values = SerializerExtension::ToNamedFloats(glm::mat4(1.0f));
    // Removing one of the sixteen names is enough: a gap is not filled with zero.
    values.erase("m31");
    EXPECT_THROW(SerializerExtension::ToMatrix4x4(values), std::out_of_range);
    // Extra names do not matter.
    EXPECT_EQ(SerializerExtension::ToVector2({{"x", 1.0f}, {"y", 2.0f}, {"z", 3.0f}}), glm::vec2(1.0f, 2.0f));
}

}  // namespace
