// For showcase scenes only: beside the train behaviour, it puts a freshly generated locomotive in
// the player's train every WaitTime seconds (stepping through LocoIds when there are any) and
// rebuilds the visible train. It changes the train model itself, so it never goes into normal play.
#pragma once

#include <vector>

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "framework/context_behavior.h"

namespace AI::Trains {
class AITrainBehaviour;
}

namespace Game::Presentation::World {

class RandomLocoLooper final : public Engine::Component,
                               public Corvane::Common::ContextBehavior<PresentationContext> {
public:
    // Locomotive asset ids to cycle through; empty keeps the look the generator picked.
    std::vector<int> LocoIds;
    float WaitTime = 2.0f;

    // How many locomotives it has put in so far.
    int Changes() const { return _changes; }

protected:
    void Start() override;

private:
    Engine::Routine Loop();
    void ChangeLocomotive(int k);

    AI::Trains::AITrainBehaviour* _train = nullptr;
    int _changes = 0;
};

}  // namespace Game::Presentation::World
