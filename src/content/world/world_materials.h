// The materials the whole world shares, made once per game and kept with the engine's assets: one
// lit material for every vehicle, ground piece and the grass (the looks are in the vertex colours, so
// every instance shares it and the looks of the day reach all of them at once), one for the distant
// mountains (their own fog distance), the sky gradient, and the locomotive smoke, steam and exhaust.
#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class Material;
}

namespace Content::World {

struct WorldMaterials {
    static constexpr std::string_view kPath = "Materials/WorldMaterials";

    std::shared_ptr<Engine::Material> World;
    std::shared_ptr<Engine::Material> Mountains;
    std::shared_ptr<Engine::Material> Sky;
    std::shared_ptr<Engine::Material> Smoke;
    std::shared_ptr<Engine::Material> Steam;

    // The registered set; made and registered on the first call of a Runtime.
    static const WorldMaterials& Shared();
};

}  // namespace Content::World
