// "BenchScene": the standard rendering benchmark, one fixed scene built the same way every time so
// that renderer changes are measured on the same work. 200 flat-shaded boxes of many colours on a
// ground plane under a sky gradient, one sun, linear fog, two plumes of smoke, and a camera circling
// at a fixed step a frame (BenchOrbit). `--bench-scene` measures it; `--scene BenchScene` shows it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "engine/core/color.h"

namespace Engine {

class Scene;
class Shader;

class BenchScene {
public:
    BenchScene() = delete;

    static constexpr std::string_view kName = "BenchScene";

    static constexpr int kBoxCount = 200;
    static constexpr glm::vec2 kGroundSize{600.0f, 600.0f};
    static constexpr Color kGroundColor{0.35f, 0.45f, 0.30f, 1.0f};
    static constexpr Color kAmbient{0.45f, 0.50f, 0.60f, 1.0f};
    static constexpr Color kSkyTop{0.25f, 0.45f, 0.80f, 1.0f};
    static constexpr Color kHorizon{0.75f, 0.85f, 0.95f, 1.0f};
    // Fog starts this far ahead of the camera and is complete at kFogEnd.
    static constexpr float kFogStart = 30.0f;
    static constexpr float kFogEnd = 140.0f;
    // Sun: 50 degrees below the horizon, turned 30 degrees to the right, so the boxes' sides differ.
    static constexpr glm::vec3 kSunAngles{50.0f, 30.0f, 0.0f};
    static constexpr glm::vec3 kSmokePlaces[2] = {{-8.0f, 0.5f, -6.0f}, {10.0f, 0.5f, 7.0f}};
    static constexpr float kFieldOfView = 60.0f;
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 400.0f;

    // Registers the scene once (later calls do nothing).
    static void Register();
    static void Build(Scene& scene);

    // Lambert shading (ambient plus the sun, no specular) with linear fog by depth from
    // _FogStart to _FogEnd into _FogColor. Made once and shared.
    static std::shared_ptr<const Shader> LitFogShader();
};

}  // namespace Engine
