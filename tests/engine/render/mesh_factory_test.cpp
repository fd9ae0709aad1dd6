/*
 * Checks the meshes that the factory and the builder make by their triangle counts, bounds,
 * colours and winding, then which lists make a mesh valid and what a copy keeps. A triangle's
 * cross product, taken in index order, has to point away from the middle of its solid.
 * ExpectOutwardFlatFaces tests this for solids around the origin, so a shape with a face through
 * the origin is moved first, and parts placed elsewhere are measured from their own centre. The
 * tests share no state and can run in any order.
 */
#include "engine/render/mesh_factory.h"

#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace {

using Engine::Mesh;
using Engine::MeshFactory;

// Every triangle of a convex shape around the origin faces away from it, and (flat) its vertices
// carry that face's normal.
void ExpectOutwardFlatFaces(const Mesh& mesh, const std::string& what, bool flat = true) {
    // A failed ASSERT leaves only this helper, not the test that called it, so a loop over several
    // shapes goes on to the next one.
    ASSERT_TRUE(mesh.IsValid()) << what;
    ASSERT_GT(mesh.TriangleCount(), 0) << what;
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        // The sign of the cross product follows the order of the corners, so swapping two indices
        // of a triangle turns this vector round.
        const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        // Strictly greater: a face whose plane passes through the origin gives 0 and fails, so the
        // origin must lie inside the solid and not on its surface.
        ASSERT_GT(glm::dot(face, centroid), 0.0f) << what << " triangle " << t / 3;
        if (flat) {
            for (int k = 0; k < 3; ++k) {
                // For a unit normal the dot product is 1 only when it is parallel to the face. One
                // left at length 2 by a scale would give 2 and fail as well.
                ASSERT_NEAR(glm::dot(mesh.Normals()[idx[t + k]], face), 1.0f, 1e-4f) << what;
            }
        }
    }
}

TEST(MeshFactory, ShapesFaceOutwardsWithFlatNormals) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        bool flat;
    };
    // The smooth sphere alone skips the normal check, since its normals need not match its flat
    // triangles; its winding is still tested.
    const Case cases[] = {
        {"box", [] { return MeshFactory::Box(glm::vec3(2, 1, 3)); }, true},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 12); }, true},
        {"cone", [] { return MeshFactory::Cone(1.0f, 2.0f, 7); }, true},
        {"sphere", [] { return MeshFactory::Sphere(1.0f, 6, 8); }, false},
        {"flat sphere", [] { return MeshFactory::Sphere(1.0f, 6, 8, Engine::Color::White(), true); }, true},
        {"extrusion cw",
         [] {
             // Up the left side, across the top and down the right: clockwise with x to the right
             // and y up.
             return MeshFactory::Extrude({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 2.0f);
         },
         true},
        {"extrusion ccw",
         [] {
             // From the top to the lower left, then to the lower right: the opposite turn. Both
             // outlines must give outward faces, so callers may list the corners either way round.
             return MeshFactory::Extrude({{0, 1}, {-1, -1}, {1, -1}}, 1.0f);
         },
         true},
    };
    for (const Case& c : cases) {
        ExpectOutwardFlatFaces(*c.make(), c.name, c.flat);
    }
}

// A cylinder's ends: each one asked for is a flat polygon of the whole circle facing away along y,
// made of segments - 2 triangles; one left out leaves no triangle on that end at all.
TEST(MeshFactory, CylinderClosesExactlyTheEndsAskedFor) {
    using Caps = MeshFactory::Caps;
    struct Case {
        Caps caps;
        bool top, bottom;
    };
    const Case cases[] = {{Caps::Both, true, true}, {Caps::Top, true, false}, {Caps::Bottom, false, true}, {Caps::None, false, false}};
    for (int segments : {3, 5, 12}) {
        // The area of the regular polygon the side wraps.
        const float radius = 0.5f;
        // One triangle from the centre to each side, with area half of r squared times the sine of
        // its angle. For 12 segments and radius 0.5 that is 0.5 * 12 * 0.25 * 0.5 = 0.75, a little
        // less than the circle's 0.785.
        const float polygon = 0.5f * segments * radius * radius * std::sin(glm::two_pi<float>() / segments);
        for (const Case& c : cases) {
            const std::string what = "segments " + std::to_string(segments) + " caps " + std::to_string(static_cast<int>(c.caps));
            const auto mesh = MeshFactory::Cylinder(radius, 2.0f, segments, Engine::Color::White(), c.caps);
            ExpectOutwardFlatFaces(*mesh, what);
            const auto& p = mesh->Positions();
            const auto& idx = mesh->Indices();
            int sides = 0, tops = 0, bottoms = 0;
            float topArea = 0.0f, bottomArea = 0.0f;
            for (std::size_t t = 0; t < idx.size(); t += 3) {
                const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], d = p[idx[t + 2]];
                const glm::vec3 cross = glm::cross(b - a, d - a);
                // A height of 2 about the origin puts the ends at y = 1 and y = -1, values a float
                // holds exactly. A side triangle has corners at both heights, so it falls through
                // to the last branch.
                if (a.y == 1.0f && b.y == 1.0f && d.y == 1.0f) {
                    ++tops;
                    // The cross product is twice the triangle's area long, hence the half; its y
                    // sign tells which way the end faces.
                    topArea += 0.5f * glm::length(cross);
                    EXPECT_GT(cross.y, 0.0f) << what;
                } else if (a.y == -1.0f && b.y == -1.0f && d.y == -1.0f) {
                    ++bottoms;
                    bottomArea += 0.5f * glm::length(cross);
                    EXPECT_LT(cross.y, 0.0f) << what;
                } else {
                    ++sides;
                }
            }
            // Two triangles for each segment's upright face, whichever ends are closed: 12
            // segments give 24.
            EXPECT_EQ(sides, 2 * segments) << what;
            EXPECT_EQ(tops, c.top ? segments - 2 : 0) << what;
            EXPECT_EQ(bottoms, c.bottom ? segments - 2 : 0) << what;
            // The count alone would accept triangles that overlap or leave a gap; the summed area
            // must match the polygon too, or be 0 for an end left open.
            EXPECT_NEAR(topArea, c.top ? polygon : 0.0f, 1e-4f) << what;
            EXPECT_NEAR(bottomArea, c.bottom ? polygon : 0.0f, 1e-4f) << what;
        }
    }
    // A capped cone's base is the same kind of polygon.
    const auto cone = MeshFactory::Cone(1.0f, 2.0f, 7);
    // Seven sloping sides and a seven-cornered base cut into 7 - 2 = 5 triangles; without the base
    // only the sides remain.
    EXPECT_EQ(cone->TriangleCount(), 7 + 5);
    EXPECT_EQ(MeshFactory::Cone(1.0f, 2.0f, 7, Engine::Color::White(), false)->TriangleCount(), 7);
}

TEST(MeshFactory, BoxHasTheAskedSizeAndColour) {
    const auto box = MeshFactory::Box(glm::vec3(2, 4, 6), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(box->TriangleCount(), 12);
    EXPECT_EQ(box->GetBounds().center, glm::vec3(0.0f));
    // Extents are half sizes, measured from the centre: 2 x 4 x 6 gives 1, 2, 3.
    EXPECT_EQ(box->GetBounds().extents, glm::vec3(1, 2, 3));
    for (const Engine::Color& c : box->Colors()) {
        ASSERT_EQ(c, Engine::Color(1, 0, 0, 1));
    }
}

TEST(MeshFactory, PlaneFacesUp) {
    const auto plane = MeshFactory::Plane(glm::vec2(10, 4), Engine::Color::White(), 3);
    // Three cells along each side make 9 cells of two triangles.
    EXPECT_EQ(plane->TriangleCount(), 18);
    EXPECT_EQ(plane->GetBounds().extents, glm::vec3(5, 0, 2));
    const auto& p = plane->Positions();
    const auto& idx = plane->Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        // A flat sheet has no inside for the outward test to measure from, so the upward part of
        // the cross product is checked instead.
        ASSERT_GT(glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]).y, 0.0f);
    }
}

TEST(MeshFactory, AppendMovesPartsAndKeepsMirroredOnesFacingOut) {
    Mesh combined;
    const auto cube = MeshFactory::Box(glm::vec3(1.0f));
    MeshFactory::Append(combined, *cube);
    // Mirrored along x: without re-winding its triangles would face inwards.
    MeshFactory::Append(combined, *cube, glm::scale(glm::mat4(1.0f), glm::vec3(-2.0f, 1.0f, 1.0f)));
    EXPECT_EQ(combined.TriangleCount(), 24);
    // The mirrored cube is also twice as wide, so it reaches 1 along x where the plain one reaches
    // 0.5.
    EXPECT_EQ(combined.GetBounds().extents, glm::vec3(1.0f, 0.5f, 0.5f));
    // Both cubes are centred on the origin, so one call covers them. It also shows that the
    // stretched part's normals come out at unit length.
    ExpectOutwardFlatFaces(combined, "combined");
}

TEST(MeshFactory, AWedgeSlopesFromItsFullBackToItsFrontEdge) {
    const auto wedge = MeshFactory::Wedge(glm::vec3(2, 1, 4));
    // Three rectangular faces of two triangles and two triangular ends.
    EXPECT_EQ(wedge->TriangleCount(), 8);
    EXPECT_EQ(wedge->GetBounds().extents, glm::vec3(1, 0.5f, 2));
    // Outward from the middle of the solid triangle's cross-section (a third up, a third back).
    Mesh moved;
    // Unmoved, the slope runs from y = 0.5 at z = -2 to y = -0.5 at z = 2, straight through the
    // origin, and would give 0 in the outward test. The cross-section's middle is at y = -1/6, z =
    // -2/3, and this shift brings it to the origin.
    MeshFactory::Append(moved, *wedge, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f / 3.0f, 2.0f / 3.0f)));
    ExpectOutwardFlatFaces(moved, "wedge");
    // Starts below the wedge's lowest point, -0.5, so finding no vertex at the front fails the
    // check below.
    float highestFront = -1.0f;
    for (const glm::vec3& p : wedge->Positions()) {
        if (p.z > 1.99f) {
            highestFront = std::max(highestFront, p.y);
        }
    }
    EXPECT_FLOAT_EQ(highestFront, -0.5f) << "the front edge lies on the base";
}

TEST(MeshBuilder, PartsArePlacedPaintedAndMergedIntoOneMesh) {
    const auto cube = MeshFactory::Box(glm::vec3(1.0f), Engine::Color(1, 0, 0, 1));
    Engine::MeshBuilder builder("Wagon");
    builder.Add(*cube, glm::translate(glm::mat4(1.0f), glm::vec3(-2, 0, 0)));
    builder.Add(*cube, glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 0)), Engine::Color(0, 0, 1, 1));
    builder.Add(*cube, glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)));  // mirrored
    const auto mesh = builder.Build();
    EXPECT_TRUE(builder.Empty()) << "building hands the parts over";
    EXPECT_EQ(mesh->Name(), "Wagon");
    EXPECT_EQ(mesh->TriangleCount(), 36);
    // The outer cubes sit at x = -2 and 2 and reach half a unit further.
    EXPECT_EQ(mesh->GetBounds().extents, glm::vec3(2.5f, 0.5f, 0.5f));
    EXPECT_EQ(mesh->Colors().front(), Engine::Color(1, 0, 0, 1));
    // Parts keep the order they were added in, so the second one's vertices start right after the
    // first cube's.
    EXPECT_EQ(mesh->Colors()[cube->VertexCount()], Engine::Color(0, 0, 1, 1)) << "the painted part";
    // The parts were appended one by one; the mesh, kept as long as its template, holds no room
    // beyond its vertices and triangles.
    EXPECT_EQ(mesh->Positions().capacity(), mesh->Positions().size());
    EXPECT_EQ(mesh->Normals().capacity(), mesh->Normals().size());
    EXPECT_EQ(mesh->Colors().capacity(), mesh->Colors().size());
    EXPECT_EQ(mesh->Uvs().capacity(), mesh->Uvs().size());
    EXPECT_EQ(mesh->Indices().capacity(), mesh->Indices().size());
    // Each cube faces out from its own centre.
    for (int part = 0; part < 3; ++part) {
        const glm::vec3 centre(part == 0 ? -2.0f : part == 1 ? 2.0f : 0.0f, 0, 0);
        const auto& p = mesh->Positions();
        const auto& idx = mesh->Indices();
        // Twelve triangles a part, in the order added: the mirrored cube, part 2, holds triangles
        // 24 to 35.
        for (int t = part * 12; t < part * 12 + 12; ++t) {
            const glm::vec3 a = p[idx[t * 3]] - centre, b = p[idx[t * 3 + 1]] - centre,
                            c = p[idx[t * 3 + 2]] - centre;
            ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f) << "part " << part;
        }
    }
}

TEST(Mesh, IsValidOnlyWithMatchingListsAndIndices) {
    Mesh mesh;
    // Positions and indices are enough; the lists never set do not count against the mesh.
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetIndices({0, 1, 2});
    EXPECT_TRUE(mesh.IsValid());
    // Three vertices allow indices 0 to 2, so 3 is one too far.
    mesh.SetIndices({0, 1, 3});
    EXPECT_FALSE(mesh.IsValid());
    mesh.SetIndices({0, 1});
    EXPECT_FALSE(mesh.IsValid());
    // Good indices again, so that the single colour for three vertices is the only mismatch left.
    mesh.SetIndices({0, 1, 2});
    mesh.SetColors({Engine::Color::White()});
    EXPECT_FALSE(mesh.IsValid());
}

TEST(Mesh, ACopyIsANewMeshForTheGpuCache) {
    const auto box = MeshFactory::Box(glm::vec3(1.0f));
    const Mesh copy(*box);
    // Equal contents do not make it the same mesh: the copy gets an Id of its own.
    EXPECT_NE(copy.Id(), box->Id());
    EXPECT_EQ(copy.Positions(), box->Positions());
}

}  // namespace
