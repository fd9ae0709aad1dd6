// "RenderTestScene": the renderer's own test picture. Flat-shaded boxes on a green ground under a sky
// gradient, lit by a low sun, with fog that swallows the far boxes into the horizon colour and a
// plume of smoke. The offscreen rendering test checks its colours; `--scene RenderTestScene` shows
// it.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/color.h"

namespace Engine {

class Scene;

class RenderTestScene {
public:
    RenderTestScene() = delete;

    static constexpr std::string_view kName = "RenderTestScene";

    // The values the test checks the picture against.
    static constexpr Color kGroundColor{0.35f, 0.45f, 0.30f, 1.0f};
    static constexpr Color kBoxColor{0.80f, 0.25f, 0.20f, 1.0f};
    static constexpr Color kAmbient{0.45f, 0.50f, 0.60f, 1.0f};
    static constexpr Color kSkyTop{0.25f, 0.45f, 0.80f, 1.0f};
    static constexpr Color kSkyMiddle{0.50f, 0.66f, 0.90f, 1.0f};
    static constexpr Color kHorizon{0.75f, 0.85f, 0.95f, 1.0f};
    static constexpr float kSkyMiddlePosition = 0.3f;
    static constexpr float kFogDistance = 120.0f;
    // Sun: 50 degrees below the horizon, turned 30 degrees to the right.
    static constexpr glm::vec3 kSunAngles{50.0f, 30.0f, 0.0f};
    static constexpr glm::vec3 kCameraPosition{0.0f, 4.0f, -14.0f};
    static constexpr glm::vec3 kCameraTarget{0.0f, 1.5f, 0.0f};
    // The near box stands on the ground here, 3 units a side.
    static constexpr glm::vec3 kBoxPosition{0.0f, 1.5f, 0.0f};
    static constexpr float kBoxSize = 3.0f;

    // Registers the scene once (later calls do nothing).
    static void Register();
    static void Build(Scene& scene);
};

}  // namespace Engine
