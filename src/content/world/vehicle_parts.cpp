#include "content/world/vehicle_parts.h"

#include <algorithm>

#include "engine/render/mesh_builder.h"

namespace Content::World {

namespace {

// FNV-1a: stable across runs and platforms, unlike std::hash.
uint64_t NameSeed(std::string_view name) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

constexpr float kBufferHeight = 1.05f;

}  // namespace

Engine::Color Shade(Engine::Color color, float factor) {
    return Engine::Color(std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
                         std::clamp(color.b * factor, 0.0f, 1.0f), color.a);
}

LookPicker::LookPicker(std::string_view assetName) : _random(NameSeed(assetName)) {}

std::shared_ptr<Engine::Mesh> WheelPair(float radius, Engine::Color wheel, Engine::Color hub) {
    Engine::MeshBuilder builder("WheelPair");
    PartKit kit(builder);
    const float x = kGauge / 2.0f;
    for (float side : {-1.0f, 1.0f}) {
        kit.Cylinder({side * x, 0.0f, 0.0f}, radius, kWheelWidth, Axis::X, wheel, 12);
        // The hub stands out a little, so the turning shows.
        kit.Box({side * (x + kWheelWidth * 0.5f), radius * 0.45f, 0.0f}, {0.06f, radius * 0.5f, radius * 0.25f}, hub);
        // The hub's inner end lies on the wheel's inner face: only its outer end is closed.
        kit.Cylinder({side * (x + 0.02f), 0.0f, 0.0f}, radius * 0.35f, kWheelWidth + 0.04f, Axis::X, hub, 6,
                     side > 0.0f ? Ends::Positive : Ends::Negative);
    }
    // The axle ends inside the wheels.
    kit.Cylinder({0.0f, 0.0f, 0.0f}, 0.08f, kGauge, Axis::X, Shade(wheel, 0.8f), 5, Ends::None);
    return builder.Build();
}

std::shared_ptr<Engine::Mesh> BogieFrame(float axleRadius, float spacing, Engine::Color color) {
    Engine::MeshBuilder builder("BogieFrame");
    PartKit kit(builder);
    const float x = kGauge / 2.0f + kWheelWidth + 0.08f;
    const float length = spacing + axleRadius * 2.2f;
    for (float side : {-1.0f, 1.0f}) {
        kit.Box({side * x, axleRadius, 0.0f}, {0.14f, axleRadius * 0.7f, length}, color);
        // Axle boxes over each axle.
        for (float z : {-spacing / 2.0f, spacing / 2.0f}) {
            kit.Box({side * (x + 0.05f), axleRadius, z}, {0.16f, axleRadius * 0.6f, 0.4f}, Shade(color, 1.3f));
        }
    }
    kit.Box({0.0f, axleRadius * 1.45f, 0.0f}, {kGauge + 0.6f, 0.22f, 0.5f}, color);
    return builder.Build();
}

void AddBuffers(PartKit& kit, float length, float width, Engine::Color beam, bool front, bool rear) {
    const Engine::Color metal(0.22f, 0.22f, 0.24f, 1.0f);
    for (float end : {1.0f, -1.0f}) {
        if ((end > 0.0f && !front) || (end < 0.0f && !rear)) {
            continue;
        }
        const float z = end * (length / 2.0f - 0.12f);
        kit.Box({0.0f, kBufferHeight, z}, {width, 0.42f, 0.24f}, beam);
        for (float side : {-0.6f, 0.6f}) {
            // Its inner end lies inside the beam.
            kit.Cylinder({side, kBufferHeight, end * (length / 2.0f + 0.05f)}, 0.16f, 0.3f, Axis::Z, metal, 6,
                         end > 0.0f ? Ends::Positive : Ends::Negative);
        }
    }
}

void AddUnderframe(PartKit& kit, float length, float width, float bottom, float top, Engine::Color color) {
    kit.Box({0.0f, (bottom + top) / 2.0f, 0.0f}, {width, top - bottom, length}, color);
}

}  // namespace Content::World
