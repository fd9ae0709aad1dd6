/*
 * Checks that welding merges vertices only when their bytes agree, and that the indices are
 * rewritten to match. Small hand-made lists cover the cases one at a time, and meshes from the
 * factory then repeat the check at size. Welding changes both lists in place, so the tests that
 * compare before and after keep the originals and pass both pairs to ExpectDrawsTheSame.
 */
#include "engine/render/vertex_weld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_factory.h"

namespace {

// Made of floats alone, 12 in a row with no padding between them, so comparing raw bytes compares
// nothing but these values.
struct Corner {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
};

// The defaults leave normal, colour and texture coordinate alike, so a case can change a single
// one and show that it alone keeps two corners apart.
Corner At(float x, float z, float nx = 0.0f, float r = 1.0f, float u = 0.0f) {
    return Corner{{x, 0.0f, z}, {nx, 1.0f, 0.0f}, {r, 1.0f, 1.0f, 1.0f}, {u, 0.0f}};
}

bool Same(const Corner& a, const Corner& b) {
    // Stricter than comparing floats: 0 and -0 are equal as numbers but differ in their sign bit.
    return std::memcmp(&a, &b, sizeof(Corner)) == 0;
}

// Whatever was merged, every index still names the bytes it named before.
void ExpectDrawsTheSame(const std::vector<Corner>& before, const std::vector<uint32_t>& beforeIndices,
                        const std::vector<Corner>& after, const std::vector<uint32_t>& afterIndices) {
    // Fatal, because the loop reads both index lists at the same place.
    ASSERT_EQ(afterIndices.size(), beforeIndices.size());
    for (std::size_t i = 0; i < afterIndices.size(); ++i) {
        // Checked before the index is used, so a wrong one stops here instead of reading past the
        // end.
        ASSERT_LT(afterIndices[i], after.size());
        EXPECT_TRUE(Same(after[afterIndices[i]], before[beforeIndices[i]])) << "index " << i;
    }
}

TEST(WeldIdenticalVertices, MergesOnlyCornersThatAreTheSameToTheByte) {
    struct Case {
        const char* what;
        std::vector<Corner> vertices;
        std::vector<uint32_t> indices;
        std::size_t expected;
    };
    // In the quad, corner 3 repeats corner 0 and corner 4 repeats corner 2, so six become four.
    // Where one corner is named many times, the four indices stay four and all end up naming the
    // one vertex left.
    const Case cases[] = {
        // A quad as two triangles with six corners: the diagonal's two ends are shared.
        {"a flat quad", {At(0, 0), At(1, 0), At(1, 1), At(0, 0), At(1, 1), At(0, 1)}, {0, 1, 2, 3, 4, 5}, 4},
        {"a different normal keeps a corner apart", {At(0, 0), At(0, 0, 0.5f)}, {0, 1}, 2},
        {"a different colour keeps a corner apart", {At(0, 0), At(0, 0, 0.0f, 0.5f)}, {0, 1}, 2},
        {"different coordinates keep a corner apart", {At(0, 0), At(0, 0, 0.0f, 1.0f, 1.0f)}, {0, 1}, 2},
        {"0 and -0 are not merged", {At(0.0f, 0), At(-0.0f, 0)}, {0, 1}, 2},
        {"one corner named many times", {At(2, 2), At(2, 2), At(2, 2)}, {2, 1, 0, 0}, 1},
        {"nothing to merge", {At(0, 0), At(1, 0), At(1, 1)}, {0, 1, 2}, 3},
        {"a single corner", {At(0, 0)}, {0, 0, 0}, 1},
        {"empty", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Corner> vertices = c.vertices;
        std::vector<uint32_t> indices = c.indices;
        Engine::WeldIdenticalVertices(vertices, indices);
        EXPECT_EQ(vertices.size(), c.expected);
        // The count alone would pass with indices pointing at the wrong survivors.
        ExpectDrawsTheSame(c.vertices, c.indices, vertices, indices);
    }
}

TEST(WeldIdenticalVertices, KeepsTheOrderInWhichCornersFirstAppear) {
    std::vector<Corner> vertices = {At(5, 5), At(1, 1), At(5, 5), At(3, 3), At(1, 1)};
    std::vector<uint32_t> indices = {4, 3, 2, 1, 0};
    Engine::WeldIdenticalVertices(vertices, indices);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_TRUE(Same(vertices[0], At(5, 5)));
    EXPECT_TRUE(Same(vertices[1], At(1, 1)));
    EXPECT_TRUE(Same(vertices[2], At(3, 3)));
    // The vertex list sets the order, not the index list, which starts with the corner at 1, 1.
    // Old places 0 to 4 become 0, 1, 0, 2, 1, so indices 4, 3, 2, 1, 0 turn into 1, 2, 0, 1, 0.
    EXPECT_EQ(indices, (std::vector<uint32_t>{1, 2, 0, 1, 0}));
}

// Real flat-shaded meshes, packed as the renderer packs them: a box's faces keep their own corners
// (their normals differ) but each face's diagonal is shared; thousands of corners with colliding
// neighbours in the table still land on their own bytes.
TEST(WeldIdenticalVertices, FlatShadedMeshesShadeEachFaceCornerOnce) {
    struct Case {
        const char* what;
        std::shared_ptr<Engine::Mesh> mesh;
        std::size_t expected;
    };
    // The plane keeps 6400 corners, not the 41 x 41 = 1681 points of its grid: cells that touch
    // must still differ in some field where they meet.
    const Case cases[] = {
        {"a box: 6 faces x 4 corners", Engine::MeshFactory::Box({1, 2, 3}), 24},
        {"a plane of 40 x 40 cells: each cell's own 4 corners", Engine::MeshFactory::Plane({10, 10}, {}, 40),
         40 * 40 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Engine::Mesh& mesh = *c.mesh;
        std::vector<Corner> vertices(mesh.Positions().size());
        // Reads four lists at the same place, so normals, texture coordinates and colours must be
        // as long as the positions.
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const glm::vec3 p = mesh.Positions()[i], n = mesh.Normals()[i];
            const glm::vec2 uv = mesh.Uvs()[i];
            const Engine::Color k = mesh.Colors()[i];
            vertices[i] = Corner{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {k.r, k.g, k.b, k.a}, {uv.x, uv.y}};
        }
        std::vector<uint32_t> indices = mesh.Indices();
        // Copied before the weld overwrites the vertices; the mesh's own indices stay untouched,
        // as only a copy is rewritten.
        const std::vector<Corner> before = vertices;
        Engine::WeldIdenticalVertices(vertices, indices);
        EXPECT_EQ(vertices.size(), c.expected);
        ExpectDrawsTheSame(before, mesh.Indices(), vertices, indices);
    }
}

}  // namespace
