// One vehicle of the visible train, on the root of its asset: its length along the track, the wheel
// sets and bodies laid along it, its cargo, the pins its smoke and steam hang from, and the loop of
// its wheel animation. A tap on any of its colliders reaches OnPointerClick.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/ui/event_handlers.h"

namespace Engine {
class GameObject;
}

namespace AI::Trains {

class AITrainVehicleBehaviour : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    // Two wheel sets and the body they carry. Positions are along the travel direction, relative to
    // the vehicle's centre (front positive).
    struct AlignedPart {
        Engine::GameObject* GoFrontWheel = nullptr;
        Engine::GameObject* GoRearWheel = nullptr;
        Engine::GameObject* GoPivot = nullptr;
        float RelPositionFrontWheel = 0.0f;
        float RelPositionRearWheel = 0.0f;
        // Between the two wheel positions.
        float RelPositionPivot = 0.0f;

        // Wheel sets at their positions along travelDirection, shifted by vehicleOffset, facing
        // along it; the body between them, facing from the rear set to the front one.
        void AlignToPath(glm::vec3 travelDirection, float vehicleOffset);
        // Wheel sets at their positions shifted by positionOffset along the way each faces now; the
        // body between them. Rotations stay.
        void SetLocalPositionOffset(float positionOffset);
        // Front wheel, rear wheel and body back to no rotation, in that order.
        void ResetLocalRotation();

        // Where the body lies between the front (0) and the rear (1) wheel set.
        float PivotFraction() const;
    };

    enum class CargoState { Hidden = 0, Visible = 1 };

    // Length along the track; the next vehicle couples this far behind.
    float Length = 1.0f;
    // The visible load; may be absent.
    Engine::GameObject* Cargo = nullptr;
    // The train covers LoopDistance during one loop of the animation, which lasts LoopTime seconds
    // at rate 1.
    float LoopDistance = 1.0f;
    float LoopTime = 1.0f;
    std::vector<Engine::GameObject*> SmokePins;
    std::vector<Engine::GameObject*> SteamPins;
    std::vector<Engine::GameObject*> DieselPins;
    // The first carries the main pivot.
    std::vector<AlignedPart> AlignedParts;
    // Coupled behind this one; none for the last.
    AITrainVehicleBehaviour* NextVehicle = nullptr;
    std::function<void()> OnClick;

    // The body of the first aligned part; null without one.
    Engine::GameObject* MainPivot() const;

    // One steamSmoke on every smoke pin, one steamSteam on every steam pin, one dieselSmoke on every
    // diesel pin, in that order.
    void SpawnParticles(const Engine::Template& steamSmoke, const Engine::Template& steamSteam,
                        const Engine::Template& dieselSmoke);
    // This vehicle centred at pathOffset - Length / 2 along travelDirection, and every vehicle
    // behind it touching end to end.
    void UpdateVehiclesChainTransformation(glm::vec3 travelDirection, float pathOffset);
    // The wheel animation of this vehicle and every vehicle behind it running in step with
    // trainSpeed (looping, started when it is not playing).
    void UpdateVehiclesChainAnimation(float trainSpeed);
    // Every clip of the vehicle's animation at that rate; nothing without an animation.
    void SetAnimationSpeed(float speed);
    void SwitchCargo(CargoState cargoState);
    void SetLocalPositionOffset(float positionOffset);

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace AI::Trains
