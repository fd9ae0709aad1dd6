// Procedural meshes for the content code: boxes, cylinders, cones, spheres, extruded outlines, a
// ground plane, in one vertex colour, flat shaded (every triangle its own vertices and face normal)
// unless said otherwise. Shapes are centred on the origin; round ones stand along y. Parts are put
// together with Append and repainted with Paint.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/mesh.h"

namespace Engine {

class MeshFactory {
public:
    MeshFactory() = delete;

    static std::shared_ptr<Mesh> Box(glm::vec3 size, Color color = Color::White());
    // Lying on y = 0, facing up, split into cells x cells squares.
    static std::shared_ptr<Mesh> Plane(glm::vec2 size, Color color = Color::White(), int cells = 1);
    // Which ends of a cylinder get a cap: parts whose end lies inside another part or on the ground
    // leave it open, since nobody sees it and every triangle costs vertex and set-up work.
    enum class Caps { Both, Top, Bottom, None };
    // From y = -height / 2 (bottom) to height / 2 (top), with the caps asked for; segments at least 3.
    // A cap is segments - 2 triangles fanned from one rim corner (flat, so it looks the same as a
    // fan from its middle).
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments,
                                          Color color = Color::White(), Caps caps = Caps::Both);
    // A round flat face at y = 0 looking up (+y), fanned like a cylinder's cap: for a round that only
    // ever shows its face (a hub, the sawn end of a log, the core of a coil).
    static std::shared_ptr<Mesh> Disc(float radius, int segments, Color color = Color::White());
    // Base at y = -height / 2, tip at height / 2, with the base cap unless it is left open (for
    // cones that stand on the ground, whose base nobody sees).
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments, Color color = Color::White(),
                                      bool capped = true);
    // Rings from pole to pole (at least 2), segments around (at least 3); smooth unless flat.
    static std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, Color color = Color::White(),
                                        bool flat = false);
    // A box whose top slopes down from its back edge (z = -size.z / 2, full height) to its front
    // edge (z = size.z / 2, on the base): a roof half, a cow-catcher, a ramp. Centred on its box.
    static std::shared_ptr<Mesh> Wedge(glm::vec3 size, Color color = Color::White());
    // A closed outline in the x-y plane (either winding, convex, at least 3 points) pulled along z
    // from -depth / 2 to depth / 2, with both caps.
    static std::shared_ptr<Mesh> Extrude(const std::vector<glm::vec2>& outline, float depth,
                                         Color color = Color::White());

    // Every triangle its own three vertices with its face normal.
    static std::shared_ptr<Mesh> FlatShaded(const Mesh& mesh);
    // Adds part, moved by transform, to into (normals turned with it; missing colours white). To put
    // many parts together, MeshBuilder does the same without copying the mesh for every part.
    static void Append(Mesh& into, const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f));
    static void Paint(Mesh& mesh, Color color);
};

}  // namespace Engine
