// The vehicle templates of every asset name in the tables, under "DynamicPrefabs/Trains/" and
// "DynamicPrefabs/Wagons/", as the visible train loads them. Each vehicle's meshes are built the first
// time it is instantiated and shared by every later instance; all of them draw with the one world
// material.
#pragma once

#include <string>

#include "engine/scene/template.h"

namespace Game::Model {
class Definitions;
}

namespace Content::World {

struct VehicleBlueprint;

class VehicleTemplates {
public:
    VehicleTemplates() = delete;

    // Registers the templates the engine's assets do not hold yet; the fallback locomotive is always
    // among them. Safe to call again.
    static void Register(const Game::Model::Definitions& definitions);

    // The template of one blueprint, named after it (also for tests and the showcase).
    static Engine::Template Make(std::string name, bool locomotive, int eraOrMaterial);

    // While one is alive, a vehicle instantiated for the first time builds meshes for that copy
    // alone and does not keep them for later ones: they go when the copy is destroyed. For drawing
    // every model once (the thumbnails), which would otherwise keep all of them for the whole run.
    // A vehicle built before is shared as usual. Main thread only, like instantiating.
    class OneOffBuilds {
    public:
        OneOffBuilds();
        ~OneOffBuilds();
        OneOffBuilds(const OneOffBuilds&) = delete;
        OneOffBuilds& operator=(const OneOffBuilds&) = delete;
    };
};

}  // namespace Content::World
