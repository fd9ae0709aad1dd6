// Pieces every vehicle model uses: the look picked from the asset name (the same name always gives
// the same colours and sizes), wheel pairs on their axle, bogie frames, buffers and under-frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "content/world/part_kit.h"
#include "engine/core/color.h"
#include "engine/core/random.h"

namespace Engine {
class Mesh;
}

namespace Content::World {

// Distance between the two rails' centres, and how far the wheels stand out from them.
constexpr float kGauge = 1.5f;
constexpr float kWheelWidth = 0.22f;

Engine::Color Shade(Engine::Color color, float factor);

// A source of choices seeded by the asset name.
class LookPicker {
public:
    explicit LookPicker(std::string_view assetName);
    float Range(float min, float max) { return _random.Range(min, max); }
    int Range(int min, int maxExclusive) { return _random.Range(min, maxExclusive); }
    bool Chance(float p) { return _random.Value() < p; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&options)[N]) {
        return options[static_cast<std::size_t>(_random.Range(0, static_cast<int>(N)))];
    }

private:
    Engine::Random _random;
};

// The running gear comes in two details: near, and a lighter one for a camera at least
// FarDetailDistance(radius) away, where a wheel of that radius is some eight pixels across on the
// game's screen and an octagon keeps within half a pixel of its circle.
enum class Detail { Near, Far };
float FarDetailDistance(float wheelRadius);

// Two wheels on an axle, centred on the axle (y = 0 is its centre), lying along x; hubs painted.
std::shared_ptr<Engine::Mesh> WheelPair(float radius, Engine::Color wheel, Engine::Color hub, Detail detail = Detail::Near);
// A bogie's side frames and bolster around axles at z = ±spacing / 2, relative to the wheel set.
std::shared_ptr<Engine::Mesh> BogieFrame(float axleRadius, float spacing, Engine::Color color, Detail detail = Detail::Near);
// Buffer beams and buffers at both ends of a body of that length, at buffer height.
void AddBuffers(PartKit& kit, float length, float width, Engine::Color beam, bool front, bool rear);
// The dark frame under a wagon's deck, from y = bottom to y = top.
void AddUnderframe(PartKit& kit, float length, float width, float bottom, float top, Engine::Color color);

}  // namespace Content::World
