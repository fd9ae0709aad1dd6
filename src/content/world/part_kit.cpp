#include "content/world/part_kit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/render/mesh_factory.h"
#include "engine/scene/math.h"

namespace Content::World {

namespace {

glm::mat4 Place(glm::vec3 center, glm::quat rotation, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// The factory's round parts stand along y; this turns y onto the axis asked for.
glm::quat AlongAxis(Axis axis) {
    switch (axis) {
        case Axis::X:
            return Engine::Math::Euler(0.0f, 0.0f, 90.0f);
        case Axis::Z:
            return Engine::Math::Euler(90.0f, 0.0f, 0.0f);
        case Axis::Y:
            break;
    }
    return glm::quat(1, 0, 0, 0);
}

// The unit box without its bottom face (and without the corners only that face used).
const Engine::Mesh& OpenBox() {
    static const std::shared_ptr<Engine::Mesh> open = [] {
        const std::shared_ptr<Engine::Mesh> box = Engine::MeshFactory::Box(glm::vec3(1.0f));
        auto kept = std::make_shared<Engine::Mesh>("OpenBox");
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> uvs;
        std::vector<uint32_t> indices;
        std::vector<int> moved(box->Positions().size(), -1);
        const std::vector<uint32_t>& all = box->Indices();
        for (std::size_t t = 0; t + 2 < all.size(); t += 3) {
            if (box->Normals()[all[t]].y < -0.5f) {
                continue;
            }
            for (std::size_t k = 0; k < 3; ++k) {
                const uint32_t i = all[t + k];
                if (moved[i] < 0) {
                    moved[i] = static_cast<int>(positions.size());
                    positions.push_back(box->Positions()[i]);
                    normals.push_back(box->Normals()[i]);
                    uvs.push_back(box->Uvs().empty() ? glm::vec2(0.0f) : box->Uvs()[i]);
                }
                indices.push_back(static_cast<uint32_t>(moved[i]));
            }
        }
        kept->SetPositions(std::move(positions));
        kept->SetNormals(std::move(normals));
        kept->SetUvs(std::move(uvs));
        kept->SetIndices(std::move(indices));
        return kept;
    }();
    return *open;
}

}  // namespace

void PartKit::Add(const Engine::Mesh& part, const glm::mat4& transform, Engine::Color color) {
    Engine::MeshBuilder* into = &_builder;
    if (_beyond != nullptr) {
        bool allBeyond = true;
        for (const glm::vec3& p : part.Positions()) {
            if ((transform * glm::vec4(p, 1.0f)).x < _beyondX) {
                allBeyond = false;
                break;
            }
        }
        if (allBeyond) {
            into = _beyond;
        }
    }
    into->Add(part, transform, color);
}

void PartKit::StandingBox(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation) {
    Add(OpenBox(), Place(center, rotation, size), color);
}

void PartKit::Box(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation) {
    Add(*Engine::MeshFactory::Box(glm::vec3(1.0f)), Place(center, rotation, size), color);
}

void PartKit::Cylinder(glm::vec3 center, float radius, float length, Axis axis, Engine::Color color, int segments,
                       Ends ends) {
    using Caps = Engine::MeshFactory::Caps;
    const glm::quat turn = AlongAxis(axis);
    // The factory's top is its +y end: after the turn it may point down the axis.
    const glm::vec3 top = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    const bool topIsPositive = top.x + top.y + top.z > 0.0f;
    Caps caps = Caps::Both;
    if (ends == Ends::None) {
        caps = Caps::None;
    } else if (ends != Ends::Both) {
        caps = (ends == Ends::Positive) == topIsPositive ? Caps::Top : Caps::Bottom;
    }
    Add(*Engine::MeshFactory::Cylinder(radius, length, segments, Engine::Color::White(), caps), Place(center, turn), color);
}

void PartKit::Flat(glm::vec3 center, glm::vec2 size, Engine::Color color) {
    Add(*Engine::MeshFactory::Plane(size), Place(center, glm::quat(1, 0, 0, 0)), color);
}

void PartKit::Cone(glm::vec3 center, float radius, float height, Engine::Color color, int segments, bool capped) {
    Add(*Engine::MeshFactory::Cone(radius, height, segments, Engine::Color::White(), capped),
                 Place(center, glm::quat(1, 0, 0, 0)), color);
}

void PartKit::Wedge(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation) {
    Add(*Engine::MeshFactory::Wedge(size), Place(center, rotation), color);
}

void PartKit::Extrude(glm::vec3 center, const std::vector<glm::vec2>& outline, float depth, Engine::Color color) {
    Add(*Engine::MeshFactory::Extrude(outline, depth), Place(center, glm::quat(1, 0, 0, 0)), color);
}

void PartKit::Rock(glm::vec3 center, glm::vec3 size, Engine::Color color, float turnDegrees) {
    Add(*Engine::MeshFactory::Sphere(0.5f, 3, 5, Engine::Color::White(), true),
                 Place(center, Engine::Math::Euler(0.0f, turnDegrees, 0.0f), size), color);
}

}  // namespace Content::World
