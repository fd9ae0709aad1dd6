// A new game on the shipped tables with its presentation context, the engine driven by hand on a
// fixed step, and small hand-made vehicle assets whose lengths and wheel positions the tests choose.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/sound_manager_behaviour.h"
#include "app/presentation/game_services.h"
#include "app/presentation/presentation_context.h"
#include "definitions/definitions.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "framework/context_behavior.h"
#include "kits/logging_social_kit.h"
#include "kits/recording_local_notifications.h"
#include "model/game_model_context.h"
#include "model/i_model_analytics.h"
#include "model/item.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "services/sound/sound_manager.h"
#include "support/captured_log.h"
#include "world/ai_train_vehicle_kinds.h"

// Sets up a game model with its services and presentation context, an engine runtime and silent
// audio, so that world components can be tested frame by frame without a display or sound device.
// RegisterVehicle makes assets of chosen sizes, LocoShowing and WagonShowing wrap definitions as
// model items, and Frames advances input, scene and audio together. The context is injected once
// for its whole type, so it has to be in place before components use it and is withdrawn before it
// is destroyed. Analytics calls are accepted and dropped.
class SilentAnalytics final : public Game::Model::IModelAnalytics {
public:
    void LogKitSignUp(std::string_view) override {}
    void LogKitLogin(std::string_view) override {}
    void LogRegistration() override {}
    void LogLogin() override {}
};

// A vehicle asset: one aligned part (front wheel set, rear wheel set, body) and a wheel animation
// that turns the front wheel set once a second.
struct TestVehicle {
    std::string name;
    // Lengths run along z, and the three positions below are measured from the vehicle's centre:
    // 10 long with wheels at 3 and -3 leaves 2 beyond the wheels at either end.
    float length = 10.0f;
    float front = 3.0f;
    float rear = -3.0f;
    float pivot = 0.0f;
    bool locomotive = false;
    int smokePins = 0;
};

// The spec is captured by value, since the template is used long after the caller's temporary is
// gone. Each use builds a fresh object tree, so two vehicles of one asset share only the spec.
inline Engine::Template MakeVehicleTemplate(const TestVehicle& spec) {
    return Engine::Template(spec.name, [spec](Engine::Transform* parent) {
        Engine::GameObject* root = Engine::GameObject::Create(spec.name, parent);
        // The two branches give pointers to different classes; casting one to the common base lets
        // the conditional operator convert the other.
        AI::Trains::AITrainVehicleBehaviour* vehicle =
            spec.locomotive ? static_cast<AI::Trains::AITrainVehicleBehaviour*>(
                                  root->AddComponent<AI::Trains::AITrainLocomotiveBehaviour>())
                            : root->AddComponent<AI::Trains::AITrainWagonBehaviour>();
        vehicle->Length = spec.length;
        AI::Trains::AITrainVehicleBehaviour::AlignedPart part;
        part.GoFrontWheel = Engine::GameObject::Create("Front", root->GetTransform());
        part.GoRearWheel = Engine::GameObject::Create("Rear", root->GetTransform());
        part.GoPivot = Engine::GameObject::Create("Body", root->GetTransform());
        part.RelPositionFrontWheel = spec.front;
        part.RelPositionRearWheel = spec.rear;
        part.RelPositionPivot = spec.pivot;
        vehicle->AlignedParts.push_back(part);
        for (int i = 0; i < spec.smokePins; ++i) {
            // The pins hang on the body, so smoke attached to them moves along when the body is
            // placed.
            vehicle->SmokePins.push_back(Engine::GameObject::Create("SmokePin", part.GoPivot->GetTransform()));
        }
        // One full turn about x in a second. The path has to match the names of the child objects
        // made here, Front and below it Axle; renaming either would leave the curve without its
        // target.
        auto spin = std::make_shared<const Engine::AnimationClip>(
            "Wheels", 1.0f,
            std::vector<Engine::ClipCurve>{{"Front/Axle", Engine::ClipProperty::LocalEulerAngles,
                                            {{0.0f, {0, 0, 0}}, {1.0f, {360, 0, 0}}}}});
        // The clip turns this child and not the wheel set itself, because laying the vehicle along
        // the track sets the wheel set's own rotation.
        Engine::GameObject::Create("Axle", part.GoFrontWheel->GetTransform());
        auto* player = root->AddComponent<Engine::ClipPlayer>();
        player->SetPlayAutomatically(false);  // the train starts it
        player->AddClip(spin);
        return root;
    });
}

class WorldFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.1;

    WorldFixture() {
        // The counter separates fixtures within one process and the process id separates test
        // processes running side by side, so no two share a preferences file.
        static int storeCount = 0;
        prefsPath = std::filesystem::temp_directory_path() /
                    ("dozeline-world-" + std::to_string(::getpid()) + "-" + std::to_string(++storeCount) + ".sqlite");
        // A file left by an earlier process with the same id would otherwise bring its stored
        // values into the new game.
        std::filesystem::remove(prefsPath);
        // The pieces the strips lay come from the engine's source, the rules' rolls from the game's.
        runtime->Random().Seed(7);
        // The order matters from here on: the services take the preferences, the model takes the
        // services, and the presentation takes both.
        prefs = std::make_unique<Engine::PlayerPrefs>(prefsPath.string(), &clock);
        services = std::make_unique<Game::GameServices>(
            Game::GameServices{clock, *prefs, random, notifications, analytics, socialKit});
        model = std::make_unique<Game::Model::GameModelContext>(services->ModelServices());
        presentation = std::make_unique<Game::Presentation::PresentationContext>();
        presentation->SetGameModel(model.get());
        presentation->SetServices(services.get());
        // Handed over statically rather than object by object, so components created later by a
        // test find it without being given it.
        Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Inject(presentation.get());
        driver.SetFixedStep(kStep, &clock);
        // Input state is static and outlives a fixture, so it is cleared here and again at the end
        // to keep one test's input out of the next.
        Engine::Input::Reset();
        mixer = std::make_shared<Engine::AudioMixer>("GameMixer");
        sounds = mixer->AddGroup("Sounds");
        mixer->ExposeVolume("SoundVolume", *sounds);
        rideSteam = Clip("ride_steam");
        hornSteam = Clip("horn_steam");
        hornDiesel = Clip("horn_diesel");
    }
    // Takes things down from the users to the used: the injected context first, then the runtime
    // with its objects while model and services still exist, and the preferences last, so that
    // their file is closed before it is removed.
    ~WorldFixture() override {
        Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Inject(nullptr);
        runtime.reset();
        presentation.reset();
        model.reset();
        services.reset();
        prefs.reset();
        Engine::Input::Reset();
        // With an error code, remove doesn't throw when a file isn't there. The -wal and -shm
        // files are those SQLite may keep beside its database.
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(prefsPath.string() + suffix, ignored);
        }
    }

    static std::shared_ptr<const Engine::AudioClip> Clip(std::string name) {
        // 500 zero samples. Silence is enough, because the tests compare which clip a source
        // holds, not what is heard.
        return Engine::AudioClip::FromPcm16(std::move(name), std::vector<int16_t>(500, 0), 1000);
    }

    Game::Model::TrainModel& Train() { return model->TrainModel(); }
    Game::Model::WarehouseModel& Warehouse() { return model->WarehouseModel(); }

    // A locomotive or wagon item showing the asset definition given (kept by the test).
    static Game::Model::ItemPtr LocoShowing(const Game::Model::LocomotiveAssetDefinition& def) {
        auto item = std::make_shared<Game::Model::Item>();
        item->AssetId = def.Id;
        // The item keeps a plain pointer to the definition and doesn't extend its life.
        item->LocoDef = &def;
        return item;
    }
    static Game::Model::ItemPtr WagonShowing(const Game::Model::WagonAssetDefinition& def) {
        auto item = std::make_shared<Game::Model::Item>();
        item->AssetId = def.Id;
        item->WagonDef = &def;
        return item;
    }
    static void RegisterVehicle(const TestVehicle& spec) {
        // The kind decides the folder as well as the component, so a locomotive registered as a
        // wagon would not be found under the path for trains.
        const std::string folder = spec.locomotive ? "DynamicPrefabs/Trains/" : "DynamicPrefabs/Wagons/";
        Engine::Resources::Register(folder + spec.name, MakeVehicleTemplate(spec));
    }

    // The game scene's sound component, so spatial sounds play.
    void AddSoundManager() {
        auto* sound =
            Engine::GameObject::Create("SoundManager")->AddComponent<Game::Behaviour::SoundManagerBehaviour>();
        sound->MixerGroup = sounds;
        // The sound setting is switched on explicitly so that the tests don't depend on what a new
        // game starts with.
        presentation->SoundManager().SetEnabled(true);
    }

    // The order is that of a frame: input is prepared before the scene reads it, and audio is
    // updated last so that it sees the volumes and positions the scene has just set.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Engine::Input::BeginFrame();
            driver.RunFrame();
            audio.Update();
        }
    }

    // Members are destroyed in reverse order, so the log, declared first, goes last and still
    // captures what the others write while they are taken down.
    CapturedLog log;
    // The mixer is an asset: it outlives the sources routed to it.
    std::shared_ptr<Engine::AudioMixer> mixer;
    Engine::AudioMixerGroup* sounds = nullptr;
    Engine::TestClock clock{Engine::DateTime(2026, 1, 1, 0, 0, 0), Engine::TimeSpan(0, 0, 0)};
    std::filesystem::path prefsPath;
    SilentAnalytics analytics;
    // A fixed seed makes the rules' rolls the same on each run.
    Engine::Random random{7};
    std::unique_ptr<Engine::PlayerPrefs> prefs;
    Kits::RecordingLocalNotifications notifications;
    Kits::LoggingSocialKit socialKit;
    std::unique_ptr<Game::GameServices> services;
    std::unique_ptr<Game::Model::GameModelContext> model;
    std::unique_ptr<Game::Presentation::PresentationContext> presentation;
    // Created by its initialiser, so it already exists when the constructor's body seeds its
    // generator. The driver below dereferences it and therefore has to be declared after it.
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    Engine::FrameDriver driver{*runtime};
    Engine::AudioSystem audio{std::make_unique<Engine::NullAudioBackend>()};
    std::shared_ptr<const Engine::AudioClip> rideSteam, hornSteam, hornDiesel;
};
