// Puts the low-poly parts of the world's models (boxes, cylinders, cones, wedges, extruded outlines)
// into one mesh builder by place, size and colour, so a vehicle's body or a whole ground piece is one
// draw call. Round parts lie along the axis they are given.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/mesh_builder.h"

namespace Content::World {

enum class Axis { X, Y, Z };
// Which ends of a round part are closed: an end inside another part, or standing on the ground, stays
// open. Positive is the end towards +axis.
enum class Ends { Both, Positive, Negative, None };
// The faces of a box by where they look before it is turned: a face lying against or inside another
// part is left out of the set, since nobody sees it and every triangle costs the same to draw.
enum BoxFaces : unsigned {
    kMinusX = 1,
    kPlusX = 2,
    kBottom = 4,
    kTop = 8,
    kMinusZ = 16,
    kPlusZ = 32,
    kAllFaces = 63,
};

// The world's cameras never come lower than this above the rail top: the game's camera keeps 1.5 over
// the ground's plane on a 16:9 screen and lowers that in step with a wider screen's shape, down to this
// on a 32:9 one; the thumbnails and the vehicle sheet look from higher. A face looking straight down
// from no higher than this is therefore never seen.
constexpr float kLowestEye = 0.75f;

class PartKit {
public:
    explicit PartKit(Engine::MeshBuilder& builder) : _builder(builder) {}
    // From now on a part lying wholly at x >= x goes into beyond instead: a separate mesh for what a
    // camera on that side never sees, so that culling can leave it out as a whole.
    void SendBeyond(Engine::MeshBuilder& beyond, float x) {
        _beyond = &beyond;
        _beyondX = x;
    }

    // From now on a face looking straight down that lies wholly at or below height y is left out, for
    // meshes that stand still under cameras that never go lower (kLowestEye). Not for parts that
    // turn, such as wheels: their faces do not keep looking down.
    void LeaveOutUndersidesBelow(float y) { _undersidesBelow = y; }

    void Box(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation = glm::quat(1, 0, 0, 0),
             unsigned faces = kAllFaces);
    // A box standing on something, without the bottom face nobody sees.
    void StandingBox(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation = glm::quat(1, 0, 0, 0));
    // A round part of that radius and length, centred, lying along axis.
    void Cylinder(glm::vec3 center, float radius, float length, Axis axis, Engine::Color color, int segments = 10,
                  Ends ends = Ends::Both);
    // A flat rectangle facing up, size.x by size.y (along z): for what has no height worth drawing.
    // Turned, it faces wherever the rotation takes +y.
    void Flat(glm::vec3 center, glm::vec2 size, Engine::Color color, glm::quat rotation = glm::quat(1, 0, 0, 0));
    // A round flat face across axis, looking towards +axis (positive) or -axis: the face of a round
    // part whose thickness is too small to see.
    void Disc(glm::vec3 center, float radius, Axis axis, bool positive, Engine::Color color, int segments);
    // Base down, tip up; a cone that stands on the ground leaves its base out (capped false).
    void Cone(glm::vec3 center, float radius, float height, Engine::Color color, int segments = 7, bool capped = true);
    // Sloping from the back (full height) to the front (z + size.z / 2, on its base); turned by rotation.
    void Wedge(glm::vec3 center, glm::vec3 size, Engine::Color color, glm::quat rotation = glm::quat(1, 0, 0, 0));
    // An outline in the x-y plane pulled along z by depth.
    void Extrude(glm::vec3 center, const std::vector<glm::vec2>& outline, float depth, Engine::Color color);
    // A low lumpy stone: a coarse flat-shaded sphere squashed by size.
    void Rock(glm::vec3 center, glm::vec3 size, Engine::Color color, float turnDegrees);

private:
    void Add(const Engine::Mesh& part, const glm::mat4& transform, Engine::Color color);

    Engine::MeshBuilder& _builder;
    Engine::MeshBuilder* _beyond = nullptr;
    float _beyondX = 0.0f;
    float _undersidesBelow = -std::numeric_limits<float>::infinity();
};

}  // namespace Content::World
