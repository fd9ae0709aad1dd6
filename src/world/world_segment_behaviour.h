// One ground piece of a strip (track, meadow, a village...): how far it reaches forwards from its
// origin along the strip.
#pragma once

#include "engine/scene/component.h"

namespace Game::Presentation::World::Segments {

class WorldSegmentBehaviour final : public Engine::Component {
public:
    float Length = 1.0f;
};

}  // namespace Game::Presentation::World::Segments
