/*
 * Lays vehicles along a travel direction, runs their wheel animation at the train's pace and
 * passes taps on. The chain methods start at the vehicle they are called on and follow NextVehicle
 * to null, so a call on the head covers the whole train, and the links must never form a ring.
 * Each vehicle hands its offset to its aligned parts, which place two wheel sets and the body
 * between them. Missing wheel sets, bodies, cargo and animations are skipped, but every pin in the
 * particle lists must be a real object.
 */
#include "world/ai_train_vehicle_behaviour.h"

#include "engine/anim/clip_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "framework/log.h"

namespace AI::Trains {

namespace Math = Engine::Math;

// With the front set at 4, the rear at -4 and the pivot at 2, the span is -8 and the result (2 -
// 4) / -8 = 0.25, a quarter of the way back. Both signs turn together, so the order of the wheel
// positions does not matter.
float AITrainVehicleBehaviour::AlignedPart::PivotFraction() const {
    const float span = RelPositionRearWheel - RelPositionFrontWheel;
    // Both wheel sets in one place: the body stands on them.
    return span == 0.0f ? 0.0f : (RelPositionPivot - RelPositionFrontWheel) / span;
}

void AITrainVehicleBehaviour::AlignedPart::AlignToPath(glm::vec3 travelDirection, float vehicleOffset) {
    // travelDirection is expected to have length 1; any other length would stretch every distance
    // along the track. Both points are worked out even when a wheel set is missing, because the
    // body's place depends on them.
    const glm::vec3 front = travelDirection * (RelPositionFrontWheel + vehicleOffset);
    const glm::vec3 rear = travelDirection * (RelPositionRearWheel + vehicleOffset);
    const glm::quat along = Math::LookRotation(travelDirection, Math::kUp);
    if (GoFrontWheel != nullptr) {
        GoFrontWheel->GetTransform()->SetLocalPosition(front);
        GoFrontWheel->GetTransform()->SetLocalRotation(along);
    }
    if (GoRearWheel != nullptr) {
        GoRearWheel->GetTransform()->SetLocalPosition(rear);
        GoRearWheel->GetTransform()->SetLocalRotation(along);
    }
    if (GoPivot != nullptr) {
        GoPivot->GetTransform()->SetLocalPosition(Math::Lerp(front, rear, PivotFraction()));
        GoPivot->GetTransform()->SetLocalRotation(Math::LookRotation(Math::Normalize(front - rear), Math::kUp));
    }
}

void AITrainVehicleBehaviour::AlignedPart::SetLocalPositionOffset(float positionOffset) {
    // A missing wheel set counts as facing forward, so the body can still be placed.
    const auto facing = [](const Engine::GameObject* wheel) {
        return wheel != nullptr ? wheel->GetTransform()->LocalRotation() * Math::kForward : Math::kForward;
    };
    const glm::vec3 front = facing(GoFrontWheel) * (RelPositionFrontWheel + positionOffset);
    const glm::vec3 rear = facing(GoRearWheel) * (RelPositionRearWheel + positionOffset);
    if (GoFrontWheel != nullptr) {
        GoFrontWheel->GetTransform()->SetLocalPosition(front);
    }
    if (GoRearWheel != nullptr) {
        GoRearWheel->GetTransform()->SetLocalPosition(rear);
    }
    if (GoPivot != nullptr) {
        GoPivot->GetTransform()->SetLocalPosition(Math::Lerp(front, rear, PivotFraction()));
    }
}

void AITrainVehicleBehaviour::AlignedPart::ResetLocalRotation() {
    for (Engine::GameObject* part : {GoFrontWheel, GoRearWheel, GoPivot}) {
        if (part != nullptr) {
            // glm's quaternion constructor takes w first, so this is the identity rotation.
            part->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}

// Null also when the first part has no body, so callers have to test the result.
Engine::GameObject* AITrainVehicleBehaviour::MainPivot() const {
    return AlignedParts.empty() ? nullptr : AlignedParts.front().GoPivot;
}

void AITrainVehicleBehaviour::SpawnParticles(const Engine::Template& steamSmoke, const Engine::Template& steamSteam,
                                             const Engine::Template& dieselSmoke) {
    const auto place = [](const std::vector<Engine::GameObject*>& pins, const Engine::Template& effect) {
        if (!effect) {
            return;  // the scene left this effect out
        }
        for (Engine::GameObject* pin : pins) {
            Corvane::Common::Log::Debug("Spawning particles: " + effect.Name());
            // Parented to the pin, so the effect travels with the vehicle and goes when the
            // vehicle is destroyed.
            Engine::Object::Instantiate(effect, pin->GetTransform());
        }
    };
    place(SmokePins, steamSmoke);
    place(SteamPins, steamSteam);
    place(DieselPins, dieselSmoke);
}

void AITrainVehicleBehaviour::UpdateVehiclesChainTransformation(glm::vec3 travelDirection, float pathOffset) {
    // Walked as a loop rather than by recursion: a long train must not deepen the stack.
    float offset = pathOffset;
    for (AITrainVehicleBehaviour* vehicle = this; vehicle != nullptr; vehicle = vehicle->NextVehicle) {
        for (AlignedPart& part : vehicle->AlignedParts) {
            // The offset marks the vehicle's front end, while parts are measured from its centre,
            // hence the half length. From offset 0, vehicles 20 and 10 long are centred at -10 and
            // -25.
            part.AlignToPath(travelDirection, offset - vehicle->Length * 0.5f);
        }
        offset -= vehicle->Length;
    }
}

void AITrainVehicleBehaviour::UpdateVehiclesChainAnimation(float trainSpeed) {
    for (AITrainVehicleBehaviour* vehicle = this; vehicle != nullptr; vehicle = vehicle->NextVehicle) {
        auto* animation = vehicle->GetComponent<Engine::ClipPlayer>();
        if (animation == nullptr) {
            continue;
        }
        // Started only when idle: calling Play on each frame could keep setting the loop back to
        // its beginning.
        if (!animation->IsPlaying()) {
            animation->SetWrapMode(Engine::WrapMode::Loop);
            animation->Play();
        }
        // LoopDistance / LoopTime is the speed that rate 1 matches. A loop of 10 units in 2
        // seconds matches 5, so a train speed of 15 needs rate 3. Both values must be above 0.
        vehicle->SetAnimationSpeed(trainSpeed / (vehicle->LoopDistance / vehicle->LoopTime));
    }
}

void AITrainVehicleBehaviour::SetAnimationSpeed(float speed) {
    auto* animation = GetComponent<Engine::ClipPlayer>();
    if (animation == nullptr) {
        return;
    }
    for (Engine::ClipPlayer::State& state : animation->States()) {
        state.speed = speed;
    }
}

void AITrainVehicleBehaviour::SwitchCargo(CargoState cargoState) {
    if (Cargo != nullptr) {
        Cargo->SetActive(cargoState == CargoState::Visible);
    }
}

void AITrainVehicleBehaviour::SetLocalPositionOffset(float positionOffset) {
    for (AlignedPart& part : AlignedParts) {
        // The shift follows the way each wheel set faces now, so it must come before the reset;
        // the other way round, every part would be laid along plain forward.
        part.SetLocalPositionOffset(positionOffset);
        part.ResetLocalRotation();
    }
}

void AITrainVehicleBehaviour::OnPointerClick(Engine::UI::PointerEventData&) {
    // Calling an empty std::function throws, and a vehicle has no handler until one is assigned.
    if (OnClick) {
        OnClick();
    }
}

}  // namespace AI::Trains
