/*
 * Wraps the built-in soft particle shader in a newly allocated material named SoftDisc.
 */
#include "engine/fx/particle_textures.h"

#include "engine/render/built_in_shaders.h"

namespace Engine {

std::shared_ptr<Material> ParticleTextures::SoftDiscMaterial() {
    return std::make_shared<Material>(BuiltInShaders::SoftParticle(), "SoftDisc");
}

}  // namespace Engine
