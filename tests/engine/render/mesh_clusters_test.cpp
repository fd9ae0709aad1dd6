#include "engine/render/mesh_clusters.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cluster_fixtures.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_factory.h"

namespace {

using Corners = std::array<uint32_t, 3>;

std::vector<Corners> TrianglesOf(const std::vector<uint32_t>& indices) {
    std::vector<Corners> triangles;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        triangles.push_back({indices[t], indices[t + 1], indices[t + 2]});
    }
    return triangles;
}

bool Contains(const Engine::Bounds& box, glm::vec3 p) {
    const glm::vec3 low = box.Min(), high = box.Max();
    constexpr float slack = 1e-3f;
    return p.x >= low.x - slack && p.y >= low.y - slack && p.z >= low.z - slack && p.x <= high.x + slack &&
           p.y <= high.y + slack && p.z <= high.z + slack;
}

// A dense patch: 30 x 30 boxes on a square, no hole in the middle (cut into chunks, not sectors).
std::shared_ptr<Engine::Mesh> Patch() {
    Engine::MeshBuilder builder("Patch");
    const auto box = Engine::MeshFactory::Box(glm::vec3(1.0f));
    for (int i = 0; i < 900; ++i) {
        builder.Add(*box, glm::translate(glm::mat4(1.0f), {static_cast<float>(i % 30) * 3.0f, 0.0f,
                                                           static_cast<float>(i / 30) * 3.0f}));
    }
    return builder.Build();
}

TEST(MeshClustersTest, ALargeMeshIsCutIntoContiguousClustersHoldingEachOfItsTrianglesOnce) {
    const struct {
        std::string name;
        std::shared_ptr<Engine::Mesh> mesh;
    } cases[] = {{"strip", ClusterFixtures::Strip()}, {"ring", ClusterFixtures::Ring()}, {"patch", Patch()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Mesh& mesh = *c.mesh;
        std::vector<Engine::MeshCluster> clusters;
        std::vector<uint32_t> ordered;
        Engine::BuildMeshClusters(mesh.Positions(), mesh.Indices(), clusters, ordered);
        ASSERT_GT(clusters.size(), 1u);

        // The same triangles, each with its corners in the same turn (so its winding, its front face).
        std::vector<Corners> before = TrianglesOf(mesh.Indices()), after = TrianglesOf(ordered);
        std::map<Corners, int> place;
        for (int t = 0; t < static_cast<int>(before.size()); ++t) {
            place[before[t]] = t;
        }
        std::sort(before.begin(), before.end());
        std::vector<Corners> sortedAfter = after;
        std::sort(sortedAfter.begin(), sortedAfter.end());
        EXPECT_EQ(sortedAfter, before);

        int next = 0;
        for (const Engine::MeshCluster& cluster : clusters) {
            // End to end, whole triangles, none too full.
            EXPECT_EQ(cluster.firstIndex, next);
            EXPECT_EQ(cluster.indexCount % 3, 0);
            EXPECT_GT(cluster.indexCount, 0);
            EXPECT_LE(cluster.indexCount / 3, Engine::MeshClusterLayout::kTrianglesPerCluster);
            next = cluster.firstIndex + cluster.indexCount;
            int previous = -1;
            for (int i = cluster.firstIndex; i < next; i += 3) {
                const Corners& triangle = after[static_cast<std::size_t>(i / 3)];
                for (uint32_t corner : triangle) {
                    EXPECT_TRUE(Contains(cluster.bounds, mesh.Positions()[corner])) << "index " << i;
                }
                // Inside a cluster, in the order they were made.
                EXPECT_GT(place[triangle], previous);
                previous = place[triangle];
            }
        }
        EXPECT_EQ(next, static_cast<int>(ordered.size()));

        // The same every time (GPU copies and the draw list work it out apart).
        std::vector<Engine::MeshCluster> again;
        std::vector<uint32_t> orderedAgain;
        Engine::BuildMeshClusters(mesh.Positions(), mesh.Indices(), again, orderedAgain);
        EXPECT_EQ(orderedAgain, ordered);
        ASSERT_EQ(again.size(), clusters.size());
        for (std::size_t i = 0; i < clusters.size(); ++i) {
            EXPECT_EQ(again[i].bounds, clusters[i].bounds);
        }
    }
}

TEST(MeshClustersTest, StripsAreCutAlongTheirLengthAndRingsIntoShortArcs) {
    std::vector<Engine::MeshCluster> clusters;
    std::vector<uint32_t> ordered;
    const auto strip = ClusterFixtures::Strip();
    Engine::BuildMeshClusters(strip->Positions(), strip->Indices(), clusters, ordered);
    // Each a short piece of the 400 long strip (a chunk of it, or the faces of a chunk that point one
    // way), from one end to the other.
    const float chunk = 400.0f * Engine::MeshClusterLayout::kTrianglesPerCluster / strip->TriangleCount();
    float lastCentre = -1e9f;
    for (const Engine::MeshCluster& cluster : clusters) {
        EXPECT_LT(cluster.bounds.extents.x * 2.0f, chunk * 1.25f);
        EXPECT_GT(cluster.bounds.center.x, lastCentre - chunk);
        lastCentre = cluster.bounds.center.x;
    }
    EXPECT_LT(clusters.front().bounds.center.x, -150.0f);
    EXPECT_GT(clusters.back().bounds.center.x, 150.0f);

    const auto ring = ClusterFixtures::Ring();
    Engine::BuildMeshClusters(ring->Positions(), ring->Indices(), clusters, ordered);
    // No cluster's box reaches the middle of the ring (a camera there would see them all), and
    // they go round the circle in one turn.
    const float sector = 2.0f * glm::pi<float>() * Engine::MeshClusterLayout::kTrianglesPerSector / ring->TriangleCount();
    float lastAngle = -1e9f;
    for (const Engine::MeshCluster& cluster : clusters) {
        const glm::vec3 low = cluster.bounds.Min(), high = cluster.bounds.Max();
        EXPECT_FALSE(low.x < 0.0f && high.x > 0.0f && low.z < 0.0f && high.z > 0.0f);
        const float angle = std::atan2(cluster.bounds.center.z, cluster.bounds.center.x);
        EXPECT_GT(angle, lastAngle - sector);
        lastAngle = angle;
    }
}

// Whether the triangle's front (clockwise seen from it) is turned away from the eye.
bool TurnedAway(const Engine::Mesh& mesh, const std::vector<uint32_t>& indices, int first, glm::vec3 eye) {
    const glm::vec3 a = mesh.Positions()[indices[first]], b = mesh.Positions()[indices[first + 1]],
                    c = mesh.Positions()[indices[first + 2]];
    return glm::dot(glm::cross(b - a, c - a), eye - a) < 0.0f;
}

TEST(MeshClustersTest, AClusterIsTakenToFaceAwayOnlyWhenEveryFaceInItDoes) {
    // Eyes all round each fixture, near and far, above and below, and just off the planes of its
    // faces (the strip's tops lie at y = 0, the ring's bases at y = 0).
    const struct {
        std::string name;
        std::shared_ptr<Engine::Mesh> mesh;
        float reach;
    } cases[] = {{"strip", ClusterFixtures::Strip(), 250.0f}, {"ring", ClusterFixtures::Ring(), 2500.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> indices = c.mesh->DrawIndices();
        int away = 0, checked = 0;
        for (float x = -1.0f; x <= 1.0f; x += 0.25f) {
            for (float z = -1.0f; z <= 1.0f; z += 0.25f) {
                for (float y : {-50.0f, -0.01f, 0.0f, 0.01f, 0.5f, 2.0f, 30.0f, 400.0f}) {
                    const glm::vec3 eye(x * c.reach, y, z * c.reach);
                    for (const Engine::MeshCluster& cluster : c.mesh->Clusters()) {
                        ++checked;
                        if (!Engine::FacesAwayFrom(cluster, eye)) {
                            continue;
                        }
                        ++away;
                        for (int i = cluster.firstIndex; i < cluster.firstIndex + cluster.indexCount; i += 3) {
                            ASSERT_TRUE(TurnedAway(*c.mesh, indices, i, eye))
                                << "a face of cluster " << (&cluster - c.mesh->Clusters().data()) << " shows from "
                                << eye.x << ", " << eye.y << ", " << eye.z;
                        }
                    }
                }
            }
        }
        // Many are found: from below, every top; from one side, the faces turned to the other.
        EXPECT_GT(away, checked / 10);
    }
}

TEST(MeshClustersTest, FacesOfOneClusterPointingEveryWayNeverFaceAwayTogether) {
    // A cube's six faces in one cluster: from anywhere outside, some face shows.
    Engine::MeshCluster cube;
    cube.bounds = Engine::Bounds(glm::vec3(0.0f), glm::vec3(1.0f));
    cube.coneCos = -1.0f;
    // A floor's faces, all up, on y = 0 from -10 to 10.
    Engine::MeshCluster floor;
    floor.bounds = Engine::Bounds(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 10.0f));
    floor.coneAxis = glm::vec3(0.0f, 1.0f, 0.0f);
    floor.coneCos = 0.999f;
    const struct {
        const char* name;
        const Engine::MeshCluster& cluster;
        glm::vec3 eye;
        bool away;
    } cases[] = {
        {"cube, from below", cube, {0, -50, 0}, false},
        {"cube, from a side", cube, {50, 0, 0}, false},
        {"floor, from above", floor, {0, 5, 0}, false},
        {"floor, from far below", floor, {0, -100, 0}, true},
        {"floor, edge on from far off", floor, {1000, 0, 0}, false},
        // Turned away by a hair: the rasteriser's rounding may still draw such slivers, so they stay.
        {"floor, a little below its plane from far off", floor, {1000, -1, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::FacesAwayFrom(c.cluster, c.eye), c.away) << c.name;
    }
}

TEST(MeshClustersTest, SmallOrBrokenMeshesAreDrawnWholeInTheirOwnOrder) {
    const auto box = Engine::MeshFactory::Box(glm::vec3(1.0f));
    auto broken = ClusterFixtures::Strip();
    std::vector<uint32_t> badIndices = broken->Indices();
    badIndices[40] = static_cast<uint32_t>(broken->Positions().size());
    std::vector<uint32_t> cutShort = broken->Indices();
    cutShort.pop_back();
    const struct {
        std::string name;
        const std::vector<glm::vec3>& positions;
        std::vector<uint32_t> indices;
    } cases[] = {{"small", box->Positions(), box->Indices()},
                 {"an index past the vertices", broken->Positions(), badIndices},
                 {"a triangle cut short", broken->Positions(), cutShort},
                 {"empty", box->Positions(), {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Engine::MeshCluster> clusters(3);
        std::vector<uint32_t> ordered = {7, 7, 7};
        Engine::BuildMeshClusters(c.positions, c.indices, clusters, ordered);
        EXPECT_TRUE(clusters.empty());
        EXPECT_EQ(ordered, c.indices);
    }
}

TEST(MeshClustersTest, AMeshWorksItsClustersOutAgainAfterAChange) {
    auto mesh = ClusterFixtures::Strip();
    ASSERT_FALSE(mesh->Clusters().empty());
    EXPECT_EQ(mesh->DrawIndices().size(), mesh->Indices().size());
    // Cut down to a small mesh: now drawn whole, in its own order.
    std::vector<uint32_t> few(mesh->Indices().begin(), mesh->Indices().begin() + 30);
    mesh->SetIndices(few);
    EXPECT_TRUE(mesh->Clusters().empty());
    EXPECT_EQ(mesh->DrawIndices(), few);
    // A copy of a large mesh has clusters of its own.
    const Engine::Mesh copy(*ClusterFixtures::Strip());
    EXPECT_FALSE(copy.Clusters().empty());
}

}  // namespace
