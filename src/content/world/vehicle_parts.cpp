#include "content/world/vehicle_parts.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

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

float FarDetailDistance(float wheelRadius) {
    // The game's camera shows a unit about 770 pixels tall at one unit away.
    return wheelRadius * 100.0f;
}

std::shared_ptr<Engine::Mesh> WheelPair(float radius, Engine::Color wheel, Engine::Color hub, Detail detail) {
    Engine::MeshBuilder builder(detail == Detail::Near ? "WheelPair" : "WheelPairFar");
    PartKit kit(builder);
    const float x = kGauge / 2.0f;
    // Sides enough that the outline stays within about a pixel of a circle where the camera comes
    // closest: the big drivers of a steam engine need more than the small wheels of a bogie.
    const int segments = detail == Detail::Far ? 8 : radius >= 0.7f ? 12 : 10;
    for (float side : {-1.0f, 1.0f}) {
        // Both faces closed: looking along the train, the far wheel's inner face shows between the
        // near wheels.
        kit.Cylinder({side * x, 0.0f, 0.0f}, radius, kWheelWidth, Axis::X, wheel, segments);
        // The hub and a crank's mark, so the turning shows. They stand a few hundredths proud of the
        // face, too little for their edges to show: flat faces just off it.
        const float face = side * (x + kWheelWidth * 0.5f);
        const glm::quat outwards = glm::angleAxis(glm::radians(-90.0f * side), glm::vec3(0.0f, 0.0f, 1.0f));
        kit.Flat({face + side * 0.03f, radius * 0.45f, 0.0f}, {radius * 0.5f, radius * 0.25f}, hub, outwards);
        kit.Disc({face + side * 0.04f, 0.0f, 0.0f}, radius * 0.35f, Axis::X, side > 0.0f, hub, 6);
    }
    // The axle ends inside the wheels.
    kit.Cylinder({0.0f, 0.0f, 0.0f}, 0.08f, kGauge, Axis::X, Shade(wheel, 0.8f), 4, Ends::None);
    return builder.Build();
}

std::shared_ptr<Engine::Mesh> BogieFrame(float axleRadius, float spacing, Engine::Color color, Detail detail) {
    Engine::MeshBuilder builder(detail == Detail::Near ? "BogieFrame" : "BogieFrameFar");
    PartKit kit(builder);
    kit.LeaveOutUndersidesBelow(kLowestEye);
    const float x = kGauge / 2.0f + kWheelWidth + 0.08f;
    const float length = spacing + axleRadius * 2.2f;
    for (float side : {-1.0f, 1.0f}) {
        kit.Box({side * x, axleRadius, 0.0f}, {0.14f, axleRadius * 0.7f, length}, color);
        // Axle boxes over each axle; their inner faces lie inside the side frame. Far away only their
        // outer faces: the rest stand out of the frame by a few hundredths.
        const unsigned inner = side > 0.0f ? kMinusX : kPlusX;
        const unsigned outer = side > 0.0f ? kPlusX : kMinusX;
        const unsigned faces = detail == Detail::Near ? kAllFaces & ~inner : outer;
        // A single axle (a pony truck's) has one box, not two in one place.
        for (int end = 0; end < (spacing > 0.0f ? 2 : 1); ++end) {
            const float z = (end == 0 ? 0.5f : -0.5f) * spacing;
            kit.Box({side * (x + 0.05f), axleRadius, z}, {0.16f, axleRadius * 0.6f, 0.4f}, Shade(color, 1.3f),
                    glm::quat(1, 0, 0, 0), faces);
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
