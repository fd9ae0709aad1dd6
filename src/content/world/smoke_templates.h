// The locomotives' effects, hung on their pins: a steam engine's chimney smoke (its colour follows
// the light of the day through the shared smoke material), the puffs of steam at its cylinders, and a
// diesel's thin exhaust.
#pragma once

#include "engine/scene/template.h"

namespace Content::World {

class SmokeTemplates {
public:
    SmokeTemplates() = delete;
    static Engine::Template SteamSmoke();
    static Engine::Template SteamSteam();
    static Engine::Template DieselSmoke();
};

}  // namespace Content::World
