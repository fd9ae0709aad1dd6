// Large meshes for the tests of culling below the whole mesh: a long strip of ground with posts (a
// camera over one end sees a small part of it) and a ring of peaks round a middle (a camera inside sees
// an arc).
#pragma once

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_factory.h"

namespace ClusterFixtures {

// 400 long along x (from -200 to 200), 8 wide, lying on y = 0: 100 slabs with a post on every fifth,
// in two colours so a picture shows where each part went. 1,440 triangles.
inline std::shared_ptr<Engine::Mesh> Strip() {
    Engine::MeshBuilder builder("Strip");
    const auto slab = Engine::MeshFactory::Box({4.0f, 0.5f, 8.0f});
    const auto post = Engine::MeshFactory::Box({0.6f, 4.0f, 0.6f});
    for (int i = 0; i < 100; ++i) {
        const float x = -198.0f + 4.0f * static_cast<float>(i);
        const Engine::Color shade = i % 2 == 0 ? Engine::Color(0.3f, 0.6f, 0.2f, 1.0f) : Engine::Color(0.6f, 0.5f, 0.3f, 1.0f);
        builder.Add(*slab, glm::translate(glm::mat4(1.0f), {x, -0.25f, 0.0f}), shade);
        if (i % 5 == 0) {
            builder.Add(*post, glm::translate(glm::mat4(1.0f), {x, 2.0f, 3.0f}), Engine::Color(0.8f, 0.2f, 0.2f, 1.0f));
        }
    }
    return builder.Build();
}

// 90 peaks on a circle of radius 2,000 round the origin, of different sizes. 1,080 triangles.
inline std::shared_ptr<Engine::Mesh> Ring() {
    Engine::MeshBuilder builder("Ring");
    for (int i = 0; i < 90; ++i) {
        const float angle = 2.0f * glm::pi<float>() * static_cast<float>(i) / 90.0f;
        const float height = 80.0f + 60.0f * static_cast<float>(i % 4);
        const auto peak = Engine::MeshFactory::Cone(height, height, 6);
        const glm::vec3 at(std::cos(angle) * 2000.0f, height / 2.0f, std::sin(angle) * 2000.0f);
        const float grey = 0.4f + 0.1f * static_cast<float>(i % 3);
        builder.Add(*peak, glm::translate(glm::mat4(1.0f), at), Engine::Color(grey, grey, grey + 0.1f, 1.0f));
    }
    return builder.Build();
}

}  // namespace ClusterFixtures
