/*
 * Turns the world frame at a speed eased towards the model's and hands the world speed to the
 * train and the segment strips. Start applies the model's sound and music switches and takes the
 * target speed at once. Update settles the speed first, so the rotation uses this frame's value.
 */
#include "world/local_world_behaviour.h"

#include <algorithm>

#include "app/presentation/game_services.h"
#include "engine/core/clock.h"
#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "model/i_game_model_context.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "services/sound/music_manager.h"
#include "services/sound/sound_manager.h"
#include "world/ai_train_behaviour.h"
#include "world/world_segments_behaviour.h"

namespace Game::Presentation::World {

namespace Math = Engine::Math;

void LocalWorldBehaviour::Start() {
    if (PresentationContext* context = Context(); context != nullptr && context->GameModel() != nullptr) {
        const Game::Model::WarehouseModel& warehouse = context->GameModel()->WarehouseModel();
        context->SoundManager().SetEnabled(warehouse.SoundEnabled());
        context->MusicManager().SetEnabled(warehouse.MusicEnabled());
    }
    UpdateSpeed(true);
}

void LocalWorldBehaviour::Update() {
    UpdateSpeed(false);
    Animate();
    UpdateTrain();
    UpdateSegments();
}

void LocalWorldBehaviour::UpdateSpeed(bool setToTargetSpeed) {
    PresentationContext* context = Context();
    if (context == nullptr || context->GameModel() == nullptr) {
        return;
    }
    // Capped so that one long frame cannot make the eased speed leap.
    const float dt = std::min(Engine::Time::DeltaTime(), kMaxEaseStep);
    Game::Model::IGameModelContext& model = *context->GameModel();
    float m = std::min(MaxModelSpeed, static_cast<float>(model.TrainModel().Speed()));
    if (model.WarehouseModel().GetBoostData(Game::Model::BoostType::Navigator).IsActive(context->Services().Clock.UtcNow())) {
        // Capped again after doubling: with a maximum of 100, a speed of 70 becomes 100, not 140.
        m = std::min(MaxModelSpeed, 2.0f * m);
    }
    if (Train != nullptr) {
        // Ignores a breakdown, so the ride sound fades with the slowing train instead of cutting
        // out at a zero reference.
        Train->SetMaxSpeed(m * MaxAngleSpeed / MaxModelSpeed);
    }
    const bool brokenDown = model.WarehouseModel().CurrentDurability() < 1.0;
    const float target = MaxAngleSpeed * (brokenDown ? 0.0f : m) / MaxModelSpeed;
    _currentAngleSpeed = setToTargetSpeed ? target : Math::Lerp(_currentAngleSpeed, target, dt * Acceleration);
}

void LocalWorldBehaviour::Animate() {
    _currentAngle += _currentAngleSpeed * Engine::Time::DeltaTime();
    // Keeps the angle small, so float steps stay fine: 361 becomes 1.
    if (_currentAngle > 360.0f) {
        _currentAngle -= 360.0f;
    }
    Engine::Transform* frame = GetTransform();
    frame->SetLocalRotation(Math::AngleAxis(_currentAngle, Math::kUp));
    // Shifts the frame against its turned right axis, so the point Radius along that axis stays on
    // the parent's origin while the world turns.
    frame->SetLocalPosition(-(frame->LocalRotation() * Math::kRight) * Radius);
}

void LocalWorldBehaviour::UpdateTrain() {
    if (Train != nullptr) {
        Train->SetSpeed(WorldSpeed());
    }
}

void LocalWorldBehaviour::UpdateSegments() {
    for (Segments::WorldSegmentsBehaviour* strip : Segments) {
        if (strip != nullptr) {
            strip->SetSpeed(WorldSpeed());
        }
    }
}

}  // namespace Game::Presentation::World
