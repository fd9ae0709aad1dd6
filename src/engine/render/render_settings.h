// What the whole world shares when it is drawn: the sky material behind everything. One setting for
// every camera and scene, so it is kept in one static place rather than in each camera; Reset()
// clears it for the next test.
#pragma once

#include <memory>

#include "engine/render/material.h"

namespace Engine {

class RenderSettings {
public:
    RenderSettings() = delete;

    // Drawn behind the world by cameras that clear to the sky; null: they clear to their colour.
    static const std::shared_ptr<Material>& Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);

    static void Reset();
};

}  // namespace Engine
