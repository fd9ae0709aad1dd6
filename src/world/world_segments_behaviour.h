// A strip of ground pieces scrolling backwards along this object's forward axis at the world speed
// (times its parallax factor): random pieces are placed ahead as the front end falls below
// SpawnAheadDistance, and pieces more than WorldLength behind are put back in the strip's pool, one a
// frame, to be reused by name. No piece is destroyed while the strip lives.
#pragma once

#include <vector>

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/context_behavior.h"

namespace Game::Presentation::World::Segments {

class WorldSegmentBehaviour;

class WorldSegmentsBehaviour final : public Engine::Component,
                                     public Corvane::Common::ContextBehavior<PresentationContext> {
public:
    // Each template's root carries a WorldSegmentBehaviour; at least one.
    std::vector<Engine::Template> WorldSegmentTemplates;
    float WorldLength = 100.0f;
    float SpawnAheadDistance = 10.0f;
    float ParallaxSpeedCoefficient = 1.0f;
    std::vector<WorldSegmentBehaviour*> WorldSegmentInstancesVisible;
    std::vector<WorldSegmentBehaviour*> WorldSegmentInstancesPool;

    void SetSpeed(float worldSpeed) { _speed = worldSpeed; }
    float Speed() const { return _speed; }
    float HeadPosition() const { return _headPosition; }

    void Move(float distance);
    WorldSegmentBehaviour* SpawnRandomWorldSegment();
    WorldSegmentBehaviour* SpawnWorldSegment(const Engine::Template& segmentTemplate);
    void DespawnWorldSegment(WorldSegmentBehaviour* segment);

protected:
    void Awake() override;
    void Update() override;

private:
    float _headPosition = -100.0f;
    float _speed = 0.0f;
};

}  // namespace Game::Presentation::World::Segments
