/*
 * Pieces and the front end of the strip move back together each frame; then at most one piece that
 * has gone too far is pooled, and new ones are laid until the front reaches SpawnAheadDistance. A
 * piece is in either the visible list or the pool, and both lists hold plain pointers to objects
 * parented to this strip.
 */
#include "world/world_segments_behaviour.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "framework/log.h"
#include "world/world_segment_behaviour.h"

namespace Game::Presentation::World::Segments {

namespace Math = Engine::Math;

void WorldSegmentsBehaviour::Awake() {
    WorldSegmentInstancesVisible.clear();
    WorldSegmentInstancesPool.clear();
    // Starting a full WorldLength behind makes the first Move lay the whole strip. With a length
    // of 100, 10 ahead and pieces of 20, they go at -100, -80 and so on up to 0, and the front
    // stops at 20.
    _headPosition = -WorldLength;
}

void WorldSegmentsBehaviour::Update() {
    Move(_speed * ParallaxSpeedCoefficient * Engine::Time::DeltaTime());
}

void WorldSegmentsBehaviour::Move(float distance) {
    // Moves with the pieces, so the next one laid starts exactly where the last one ends.
    _headPosition -= distance;
    for (WorldSegmentBehaviour* segment : WorldSegmentInstancesVisible) {
        Engine::Transform* t = segment->GetTransform();
        t->SetLocalPosition(t->LocalPosition() - Math::kForward * distance);
    }
    for (WorldSegmentBehaviour* segment : WorldSegmentInstancesVisible) {
        // A piece reaches forwards from its origin, so its length is taken off: with WorldLength
        // 100, a piece of 20 goes once its origin is more than 120 away, when its front end has
        // passed 100.
        if (glm::length(segment->GetTransform()->LocalPosition()) - segment->Length > WorldLength) {
            DespawnWorldSegment(segment);
            // The call above erased from the list being walked, so its iterators are no longer
            // valid and the loop has to end here.
            break;
        }
    }
    if (WorldSegmentTemplates.empty()) {
        return;  // nothing to lay; a strip without pieces stays bare
    }
    while (_headPosition < SpawnAheadDistance) {
        WorldSegmentBehaviour* segment = SpawnRandomWorldSegment();
        if (segment == nullptr) {
            // The front end has not moved, so the next Move tries the same spot again.
            return;
        }
        segment->GetTransform()->SetLocalPosition(Math::kForward * _headPosition);
        // Never less than 1: a piece of no length must not stall the loop.
        _headPosition += std::max(segment->Length, 1.0f);
    }
}

// Needs at least one template; Move returns before this when there are none.
WorldSegmentBehaviour* WorldSegmentsBehaviour::SpawnRandomWorldSegment() {
    const int index = Engine::Runtime::Current().Random().Range(0, static_cast<int>(WorldSegmentTemplates.size()));
    return SpawnWorldSegment(WorldSegmentTemplates[static_cast<std::size_t>(index)]);
}

// Prefers a pooled piece of the same name and instantiates only when there is none. The piece is
// already in the visible list on return, but placing it is up to the caller: a reused one still
// has its old position.
WorldSegmentBehaviour* WorldSegmentsBehaviour::SpawnWorldSegment(const Engine::Template& segmentTemplate) {
    auto pooled = std::find_if(WorldSegmentInstancesPool.begin(), WorldSegmentInstancesPool.end(),
                               [&](const WorldSegmentBehaviour* segment) {
                                   return segment->GetGameObject()->Name() == segmentTemplate.Name();
                               });
    if (pooled != WorldSegmentInstancesPool.end()) {
        WorldSegmentBehaviour* segment = *pooled;
        WorldSegmentInstancesPool.erase(pooled);
        WorldSegmentInstancesVisible.push_back(segment);
        segment->GetGameObject()->SetActive(true);
        return segment;
    }
    Engine::GameObject* root = Engine::Object::Instantiate(segmentTemplate, GetTransform());
    auto* segment = root != nullptr ? root->GetComponent<WorldSegmentBehaviour>() : nullptr;
    if (segment == nullptr) {
        Corvane::Common::Log::Error("Ground piece without a segment component: " + segmentTemplate.Name(),
                                    "WorldSegmentsBehaviour");
        if (root != nullptr) {
            Engine::Object::Destroy(root);
        }
        return nullptr;
    }
    // The pool search compares names, so the copy must carry exactly its template's name to be
    // found again.
    root->SetName(segmentTemplate.Name());
    WorldSegmentInstancesVisible.push_back(segment);
    return segment;
}

void WorldSegmentsBehaviour::DespawnWorldSegment(WorldSegmentBehaviour* segment) {
    segment->GetGameObject()->SetActive(false);
    WorldSegmentInstancesPool.push_back(segment);
    auto& visible = WorldSegmentInstancesVisible;
    visible.erase(std::remove(visible.begin(), visible.end(), segment), visible.end());
}

}  // namespace Game::Presentation::World::Segments
