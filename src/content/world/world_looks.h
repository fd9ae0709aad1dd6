// The looks of one day, in order: night, dawn, morning, noon, afternoon and dusk. Spread over the
// cycle and blended, they make a whole day each cycle, ending where it began.
#pragma once

#include <vector>

#include "world/world_variations_behaviour.h"

namespace Content::World {

class WorldLooks {
public:
    WorldLooks() = delete;

    using Variation = Game::Presentation::World::WorldVariationsBehaviour::Variation;
    static std::vector<Variation> Day();
    // The mountains' own fog distance: hazy blue far away, never gone.
    static constexpr float kMountainsFogDistance = 9000.0f;
};

}  // namespace Content::World
