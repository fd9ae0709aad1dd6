// What particles are drawn with.
#pragma once

#include <memory>

#include "engine/render/material.h"

namespace Engine {

class ParticleTextures {
public:
    ParticleTextures() = delete;

    // A particle material drawing a soft white disc (alpha (1 - d)^2 at distance d from the centre,
    // 1 at the edge's middle), worked out per pixel rather than read from an image; each call makes
    // a new material.
    static std::shared_ptr<Material> SoftDiscMaterial();
};

}  // namespace Engine
