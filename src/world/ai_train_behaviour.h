// The player's visible train: built from the train model each time it is enabled (the locomotive,
// then the wagons in model order), laid along the object's forward axis with the locomotive's front
// at the origin, its wheels turning in step with the speed the local world hands in, its ride sound
// following that speed, its horn sounding when a vehicle is tapped. The train never moves in its own
// object: the world moves around it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/scene/template.h"
#include "framework/context_behavior.h"

namespace Engine {
class AudioClip;
class GameObject;
}  // namespace Engine

namespace AI::Trains {

class AITrainVehicleBehaviour;
class IWorldSwitch;

class AITrainBehaviour final : public Engine::Component,
                               public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    static constexpr std::string_view kLocomotivesFolder = "DynamicPrefabs/Trains/";
    static constexpr std::string_view kWagonsFolder = "DynamicPrefabs/Wagons/";
    // Always there: shown when a locomotive's own asset is missing.
    static constexpr std::string_view kFallbackLocomotive = "Prussian_P8";
    static constexpr std::string_view kHornObjectName = "horn";

    // Spatial sound of the ride and the horn: full up to 10 units, silent from 1500.
    static constexpr float kSoundMinDistance = 10.0f;
    static constexpr float kSoundMaxDistance = 1500.0f;

    // Set by the scene.
    IWorldSwitch* UI = nullptr;
    Engine::Template SteamLocoSmokeTemplate;
    Engine::Template DieselLocoSmokeTemplate;
    Engine::Template SteamLocoSteamTemplate;
    // Shared with the asset store: the clips outlive any one train.
    std::shared_ptr<const Engine::AudioClip> SoundSteam, SoundDiesel, SoundElectric;
    std::shared_ptr<const Engine::AudioClip> HornSteam, HornDiesel, HornElectric;

    // Throws the old vehicles, their smoke and the horn away and builds the train again from the
    // model as it is now.
    void Respawn();
    void SetMaxSpeed(float maxSpeed) { _maxSpeed = maxSpeed; }
    void SetSpeed(float speed) { _speed = speed; }
    // The horn; on a wagon also the warehouse on that wagon.
    void OnVehicleClicked(int vehicleIndex);

    float MaxSpeed() const { return _maxSpeed; }
    float Speed() const { return _speed; }
    // The locomotive first, then the wagons that loaded, in model order.
    const std::vector<AITrainVehicleBehaviour*>& Vehicles() const { return _vehicles; }
    AITrainVehicleBehaviour* Locomotive() const { return _locomotive; }
    Engine::GameObject* HornObject() const { return _hornAudioObject.Get(); }
    // _speed / _maxSpeed within [0, 1]; 0 while the reference speed is 0.
    float RideVolume() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    int Era() const;
    const std::shared_ptr<const Engine::AudioClip>& RideClip() const;
    const std::shared_ptr<const Engine::AudioClip>& HornClip() const;
    AITrainVehicleBehaviour* SpawnVehicle(const Engine::Template& vehicleTemplate);
    void SetupAudioSources();
    // Hides the world and opens the warehouse on that wagon, showing the world again when it closes.
    void OpenWarehouse(int wagonIndex);

    std::vector<AITrainVehicleBehaviour*> _vehicles;
    float _maxSpeed = 100.0f;
    float _speed = 1.0f;
    AITrainVehicleBehaviour* _locomotive = nullptr;
    Engine::ObjectHandle<Engine::GameObject> _hornAudioObject;
    int _frameAfterSpawn = 0;
};

}  // namespace AI::Trains
