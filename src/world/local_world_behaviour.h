// Turns the train's speed into motion: this object (the local frame that carries the train, the
// camera and the ground strips) runs around a circle of Radius through the distant scenery, facing
// the way it moves. Its angular speed follows the speed stat (doubled by the navigator, nothing while
// the train is broken down) and eases towards that target; the same speed, as units per second, goes
// to the train's wheels and to every ground strip.
#pragma once

#include <vector>

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace AI::Trains {
class AITrainBehaviour;
}

namespace Game::Presentation::World::Segments {
class WorldSegmentsBehaviour;
}

namespace Game::Presentation::World {

class LocalWorldBehaviour final : public Engine::Component,
                                  public Corvane::Common::ContextBehavior<PresentationContext> {
public:
    // pi / 180 in single precision.
    static constexpr float kDegreesToRadians = 0.017453292f;
    // After a stall the speed eases in over several frames instead of jumping.
    static constexpr float kMaxEaseStep = 0.1f;

    float Radius = 1000.0f;
    // The speed stat that runs at MaxAngleSpeed; higher stats are capped to it.
    float MaxModelSpeed = 500.0f;
    // Degrees a second.
    float MaxAngleSpeed = 5.0f;
    // How fast the speed eases towards its target, per second.
    float Acceleration = 0.1f;
    AI::Trains::AITrainBehaviour* Train = nullptr;
    std::vector<Segments::WorldSegmentsBehaviour*> Segments;

    // Units a second along the circle.
    float WorldSpeed() const { return _currentAngleSpeed * kDegreesToRadians * Radius; }
    float CurrentAngleSpeed() const { return _currentAngleSpeed; }
    float CurrentAngle() const { return _currentAngle; }
    void SetCurrentAngle(float degrees) { _currentAngle = degrees; }

    void UpdateSpeed(bool setToTargetSpeed);
    void Animate();
    void UpdateTrain();
    void UpdateSegments();

protected:
    void Start() override;
    void Update() override;

private:
    float _currentAngleSpeed = 0.0f;
    float _currentAngle = 0.0f;
};

}  // namespace Game::Presentation::World
