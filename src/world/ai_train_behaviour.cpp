/*
 * Builds the visible train from the train model and keeps it laid out, animated and audible.
 * Respawn runs on each enable and may be called again: it drops the old vehicles, spawns the new
 * ones, links them into a chain and gives each a tap handler. Update then drives the chain through
 * its first vehicle and sets the ride volume from the speeds handed in through the setters. Taps
 * sound the horn and, on vehicles after the first, ask the active game canvas for the warehouse.
 * The frame counter reset by Respawn decides when Update starts the ride clip.
 */
#include "world/ai_train_behaviour.h"

#include <algorithm>
#include <string>

#include "asset_manager/scene_object_utils.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "framework/log.h"
#include "game_ui/ui_game_canvas_behaviour.h"
#include "model/i_game_model_context.h"
#include "model/train_model.h"
#include "services/sound/sound_manager.h"
#include "world/ai_train_vehicle_behaviour.h"
#include "world/i_world_switch.h"

namespace AI::Trains {

namespace {

// The two eras with clips of their own; any other value, including the 0 that Era gives without a
// locomotive, uses the steam clips.
constexpr int kEraDiesel = 2;
constexpr int kEraElectric = 3;

// Every source of the train sounds in the world: fully 3D, linear roll-off, no Doppler shift.
void Configure(Engine::AudioSource& source, float volume, bool playOnAwake) {
    source.SetLoop(true);
    source.SetVolume(volume);
    source.SetPitch(1.0f);
    source.SetPanStereo(0.0f);
    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(AITrainBehaviour::kSoundMinDistance);
    source.SetMaxDistance(AITrainBehaviour::kSoundMaxDistance);
    source.SetDopplerLevel(0.0f);
    source.SetPlayOnAwake(playOnAwake);
}

// Reuses a source the object already has, so configuring an asset that brings one does not leave
// two playing side by side.
Engine::AudioSource& SourceOn(Engine::GameObject& object) {
    auto* source = object.GetComponent<Engine::AudioSource>();
    return source != nullptr ? *source : *object.AddComponent<Engine::AudioSource>();
}

const Engine::Template* LoadTemplate(std::string_view folder, const std::string& assetName) {
    return Engine::Resources::Load<Engine::Template>(std::string(folder) + assetName);
}

}  // namespace

void AITrainBehaviour::OnEnable() {
    Respawn();
}

void AITrainBehaviour::Respawn() {
    // The old train is forgotten before the model is looked at, so the early return below leaves
    // an empty list and null pointers instead of pointers to destroyed vehicles.
    Utils::SceneObjectUtils::DestroyChildren(GetTransform());
    _vehicles.clear();
    _locomotive = nullptr;
    _hornAudioObject.Reset();

    Game::Presentation::PresentationContext* context = Context();
    if (context == nullptr || context->GameModel() == nullptr) {
        Corvane::Common::Log::Error("The train has no game model to show", "AITrainBehaviour");
        return;
    }
    const Game::Model::TrainModel& train = context->GameModel()->TrainModel();

    const Game::Model::ItemPtr& loco = train.Locomotive();
    // A missing item or definition gives an empty name, which is still looked up; a failed load
    // then leads to the fallback locomotive.
    const std::string locoName = loco != nullptr && loco->LocoDef != nullptr ? loco->LocoDef->AssetName : "";
    const Engine::Template* locoTemplate = LoadTemplate(kLocomotivesFolder, locoName);
    if (locoTemplate == nullptr) {
        Corvane::Common::Log::Error("INVALID LOCOMOTIVE! " + locoName);
        locoTemplate = LoadTemplate(kLocomotivesFolder, std::string(kFallbackLocomotive));
    }
    if (locoTemplate != nullptr) {
        if (AITrainVehicleBehaviour* vehicle = SpawnVehicle(*locoTemplate)) {
            _vehicles.push_back(vehicle);
        }
    }
    // Taken before the wagons are added: if no locomotive could be spawned this stays null rather
    // than pointing at the first wagon, and the ride and horn sources are not set up.
    _locomotive = _vehicles.empty() ? nullptr : _vehicles.front();

    for (const Game::Model::ItemPtr& wagon : train.Wagons()) {
        const std::string name = wagon != nullptr && wagon->WagonDef != nullptr ? wagon->WagonDef->AssetName : "";
        const Engine::Template* wagonTemplate = LoadTemplate(kWagonsFolder, name);
        if (wagonTemplate == nullptr) {
            Corvane::Common::Log::Error("INVALID WAGON! " + name);
            continue;
        }
        if (AITrainVehicleBehaviour* vehicle = SpawnVehicle(*wagonTemplate)) {
            _vehicles.push_back(vehicle);
        }
    }

    // Links only vehicles that spawned, so the one behind a skipped wagon couples in its place.
    // Writing i + 1 < size() matters for an empty train, where size() - 1 would wrap round to a
    // huge unsigned value. The last vehicle keeps its null NextVehicle, which ends the chain
    // walks.
    for (std::size_t i = 0; i + 1 < _vehicles.size(); ++i) {
        _vehicles[i]->NextVehicle = _vehicles[i + 1];
    }
    for (AITrainVehicleBehaviour* vehicle : _vehicles) {
        vehicle->SpawnParticles(SteamLocoSmokeTemplate, SteamLocoSteamTemplate, DieselLocoSmokeTemplate);
    }
    for (std::size_t i = 0; i < _vehicles.size(); ++i) {
        const int index = static_cast<int>(i);
        // The index is captured by value, so each handler keeps the position its vehicle had in
        // this build.
        _vehicles[i]->OnClick = [this, index] { OnVehicleClicked(index); };
    }
    // Needs _locomotive, and the pivot of the vehicle just spawned, so it cannot move ahead of the
    // spawning.
    SetupAudioSources();
    _frameAfterSpawn = 0;
}

AITrainVehicleBehaviour* AITrainBehaviour::SpawnVehicle(const Engine::Template& vehicleTemplate) {
    Engine::GameObject* root = Engine::Object::Instantiate(vehicleTemplate, GetTransform());
    auto* vehicle = root != nullptr ? root->GetComponent<AITrainVehicleBehaviour>() : nullptr;
    if (vehicle == nullptr) {
        // An asset without its vehicle component cannot be laid out or tapped: leave it out.
        Corvane::Common::Log::Error("Vehicle asset without a vehicle component: " + vehicleTemplate.Name(),
                                    "AITrainBehaviour");
        if (root != nullptr) {
            // Without this the rejected instance would stay in the scene under the train, unlisted
            // and never laid out.
            Engine::Object::Destroy(root);
        }
    }
    return vehicle;
}

void AITrainBehaviour::SetupAudioSources() {
    Engine::GameObject* pivot = _locomotive != nullptr ? _locomotive->MainPivot() : nullptr;
    if (pivot == nullptr) {
        return;
    }
    // The horn gets an object and source of its own because the ride source's volume follows the
    // speed: sharing it would mute the horn at a standstill. As a child of the pivot it also moves
    // with the locomotive.
    Engine::GameObject* horn = Engine::GameObject::Create(std::string(kHornObjectName), pivot->GetTransform());
    horn->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    _hornAudioObject = horn;
    // The ride starts at volume 0 and is raised by Update; the horn stays at full volume and waits
    // for a tap.
    Configure(SourceOn(*pivot), 0.0f, true);
    Configure(SourceOn(*horn), 1.0f, false);
}

int AITrainBehaviour::Era() const {
    const Game::Presentation::PresentationContext* context = Context();
    if (context == nullptr || context->GameModel() == nullptr) {
        return 0;
    }
    const Game::Model::ItemPtr& loco = context->GameModel()->TrainModel().Locomotive();
    return loco != nullptr && loco->LocoDef != nullptr ? loco->LocoDef->Era : 0;
}

// Returns a reference to one of the clip members, chosen from the model's locomotive at the time
// of the call. The member may be empty, so callers test it before playing.
const std::shared_ptr<const Engine::AudioClip>& AITrainBehaviour::RideClip() const {
    const int era = Era();
    return era == kEraElectric ? SoundElectric : era == kEraDiesel ? SoundDiesel : SoundSteam;
}

const std::shared_ptr<const Engine::AudioClip>& AITrainBehaviour::HornClip() const {
    const int era = Era();
    return era == kEraElectric ? HornElectric : era == kEraDiesel ? HornDiesel : HornSteam;
}

float AITrainBehaviour::RideVolume() const {
    // A train whose reference speed is 0 (no speed at all) is silent rather than dividing by zero.
    if (!(_maxSpeed > 0.0f)) {
        return 0.0f;
    }
    // A speed of 20 against a maximum of 80 gives 0.25; 120 against 80 is held at 1.
    return Engine::Math::Clamp01(_speed / _maxSpeed);
}

void AITrainBehaviour::Update() {
    if (!_vehicles.empty()) {
        // Both calls go to the first vehicle alone, since it walks the whole chain. Calling them
        // on a later vehicle with offset 0 would lay the tail over the head.
        _vehicles.front()->UpdateVehiclesChainTransformation(Engine::Math::kForward, 0.0f);
        _vehicles.front()->UpdateVehiclesChainAnimation(_speed);
    }
    if (_locomotive != nullptr) {
        Engine::GameObject* pivot = _locomotive->MainPivot();
        Game::Presentation::PresentationContext* context = Context();
        // True in one Update per spawn, the second: the first sees 0 and raises the counter to 1.
        // If the pivot, context or clip is absent in that frame, this call is not tried again
        // until the next Respawn.
        if (_frameAfterSpawn == 1 && pivot != nullptr && context != nullptr && RideClip() != nullptr) {
            context->SoundManager().PlayAudioClipSpatial(RideClip(), pivot, true);
        }
        if (auto* source = pivot != nullptr ? pivot->GetComponent<Engine::AudioSource>() : nullptr) {
            source->SetVolume(RideVolume());
        }
    }
    ++_frameAfterSpawn;
}

void AITrainBehaviour::OnVehicleClicked(int vehicleIndex) {
    Game::Presentation::PresentationContext* context = Context();
    // The horn object hangs under the locomotive's pivot and goes with it, so the handle is asked
    // whether it is still alive before use.
    if (context != nullptr && _hornAudioObject.IsAlive() && HornClip() != nullptr) {
        context->SoundManager().PlayAudioClipSpatial(HornClip(), _hornAudioObject.Get(), false);
    }
    // The first vehicle only sounds the horn. Later ones pass on their index less one, so index 3
    // asks for 2.
    if (vehicleIndex <= 0) {
        return;
    }
    OpenWarehouse(vehicleIndex - 1);
}

void AITrainBehaviour::OpenWarehouse(int wagonIndex) {
    // The display hides the world while the warehouse is open and shows it again when it closes.
    auto* display = Game::Presentation::UI::UIGameCanvasBehaviour::Active();
    if (display == nullptr) {
        Corvane::Common::Log::Warning("No display to open the warehouse from (wagon " + std::to_string(wagonIndex) +
                                          ")",
                                      "AITrainBehaviour");
        return;
    }
    display->OpenWarehouse(wagonIndex);
}

}  // namespace AI::Trains
