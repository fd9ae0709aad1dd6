#include "content/world/world_materials.h"

#include <string>

#include "engine/fx/particle_textures.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/material.h"
#include "engine/scene/resources.h"

namespace Content::World {

const WorldMaterials& WorldMaterials::Shared() {
    if (const auto* found = Engine::Resources::Load<WorldMaterials>(kPath)) {
        return *found;
    }
    WorldMaterials made;
    made.World = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World(), "World");
    made.Mountains = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World(), "Mountains");
    made.Sky = std::make_shared<Engine::Material>(Engine::BuiltInShaders::Sky(), "Sky");
    made.Smoke = Engine::ParticleTextures::SoftDiscMaterial();
    made.Smoke->SetName("LocoSmoke");
    // Steam stays white whatever the light: it is lit by the same sky, but reads as steam only bright.
    made.Steam = Engine::ParticleTextures::SoftDiscMaterial();
    made.Steam->SetName("LocoSteam");
    Engine::Resources::Register(std::string(kPath), made);
    return *Engine::Resources::Load<WorldMaterials>(kPath);
}

}  // namespace Content::World
