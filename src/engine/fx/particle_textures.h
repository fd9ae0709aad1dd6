// The images particles are drawn with.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Engine {

class ParticleTextures {
public:
    ParticleTextures() = delete;

    // size x size white with alpha (1 - d)^2 at distance d from the centre (1 at the edge's middle).
    static std::shared_ptr<Texture> SoftDisc(int size = 64);
    // A particle material drawing the soft disc in white; each call makes a new material.
    static std::shared_ptr<Material> SoftDiscMaterial();
};

}  // namespace Engine
