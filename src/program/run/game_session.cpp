#include "program/run/game_session.h"

#include "app/presentation/presentation_context.h"
#include "app/utils/update_state.h"
#include "config/game_settings.h"
#include "content/assets/background_music.h"
#include "content/assets/generated_assets.h"
#include "content/audio/audio_library.h"
#include "content/scenes/game_scenes.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/paths.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/context_behavior.h"
#include "model/i_game_model_context.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"

namespace Game::Run {
namespace {

// A test clock whenever the time is chosen (--clock) or stepped by hand (--frame-dt).
std::optional<Engine::TestClock> TestClockFor(const HeadlessOptions& options, const Engine::IClock& system) {
    if (!options.Clock && !options.FrameDt) {
        return std::nullopt;
    }
    return Engine::TestClock(options.Clock.value_or(system.UtcNow()),
                             options.Clock ? options.ClockLocalOffset : system.LocalOffset());
}

// The store's file: prefs.sqlite in --data-dir, which becomes the player's data folder for everything
// else kept there (the sound cache, log files), or else in the player's data folder.
std::filesystem::path StorePath(const HeadlessOptions& options) {
    if (!options.DataDir.empty()) {
        Engine::Paths::SetPersistentDataPath(options.DataDir);
    }
    return Engine::PlayerPrefs::DefaultPath();
}

}  // namespace

GameSession::GameSession(const HeadlessOptions& options)
    : _testClock(TestClockFor(options, _systemClock)),
      _clock(_testClock ? static_cast<Engine::IClock&>(*_testClock) : _systemClock),
      _prefs(StorePath(options), &_clock),
      _notifications(_prefs),
      _outside(std::make_unique<Game::Services::OutsideServices>(
          ApplicationNamespace::GameSettings::Load(Engine::Paths::PersistentDataPath()),
          Engine::Paths::PersistentDataPath(), _clock)),
      _music(std::make_shared<Content::BackgroundMusic>()),
      _runtime(std::make_unique<Engine::Runtime>()),
      // No device: sources keep their state and nothing is heard.
      _audio(std::make_unique<Engine::AudioSystem>(options.Windowed
                                                       ? Engine::AudioSystem::OpenDeviceOrSilence()
                                                       : std::make_unique<Engine::NullAudioBackend>())),
      _driver(std::make_unique<Engine::FrameDriver>(*_runtime)),
      _services{_clock, _prefs, _runtime->Random(), _notifications, _outside->ModelAnalytics(), _socialKit,
                _outside.get()} {
    _driver->OnFrameStart = [](int64_t frameCount) { Utils::UpdateState::SetFrameCount(frameCount); };
    if (options.Seed) {
        _runtime->Random().Seed(*options.Seed);
    }
    _driver->SetTestClock(TestClock());
    if (options.FrameDt) {
        _driver->SetFixedStep(*options.FrameDt);
    }
    Content::GameScenes::Register(_services);
    // Made while the caller opens its window; Start registers them.
    Content::GeneratedAssets::Prepare();
}

GameSession::~GameSession() {
    End();
}

bool GameSession::Start(std::ostream& err) {
    // Before "AppScene": the presentation context's asset manager takes the atlas and clips as it is made.
    Content::GeneratedAssets::Register(_music);
    Engine::SceneManager::LoadScene(Content::GameScenes::kAppScene, Engine::LoadSceneMode::Single);
    _started = GameModel() != nullptr;
    if (!_started) {
        err << "dozeline: the game could not start (see the log above)\n";
    }
    return _started;
}

double GameSession::RunFrame(double seconds) {
    if (_driver->HasFixedStep()) {
        seconds = _driver->FixedStep();
    }
    _driver->RunFrame(seconds);
    _audio->Update();
    if (!_firstFrameRan) {
        _firstFrameRan = true;
        // Once the first frame is out: the music is made on a worker, and only for a device that plays it.
        Content::AudioLibrary::RemoveStoredMusic(Engine::Paths::PersistentDataPath());
        if (dynamic_cast<Engine::NullAudioBackend*>(&_audio->Backend()) == nullptr) {
            _music->Start();
        }
    }
    return seconds;
}

void GameSession::Leave() {
    if (_left || !_started) {
        return;
    }
    _left = true;
    // The game scene's simulation saves as the player leaves; before that scene is loaded (a stop in the
    // first frames) the model already holds the game, loaded or new, and the session saves it instead.
    const bool gameSceneSaves = Engine::SceneManager::IsLoaded(Content::GameScenes::kGameScene);
    _driver->SendApplicationFocus(false);
    _driver->SendApplicationPause(true);
    if (!gameSceneSaves) {
        if (Game::Model::IGameModelContext* model = GameModel()) {
            model->TrainModel().SaveModel();
            model->WarehouseModel().SaveModel();
            _prefs.Save();
        }
    }
}

void GameSession::End() {
    if (_ended) {
        return;
    }
    // Leaving first, while the game model is still to be had.
    Leave();
    _ended = true;
    if (!_started) {
        Content::GeneratedAssets::FinishPreparing();
    }
    _driver.reset();
    _audio.reset();
    _runtime.reset();
    _music.reset();  // the track being made finishes; no more are
    // The game committed what it saved; this only writes what changed after that (nothing, usually).
    _prefs.Save();
}

Game::Model::IGameModelContext* GameSession::GameModel() const {
    if (_ended) {
        return nullptr;
    }
    auto* presentation = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
    return presentation != nullptr ? presentation->GameModel() : nullptr;
}

bool GameSession::InGame() const {
    if (!_started || _ended) {
        return false;
    }
    const Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    return active != nullptr && active->Name() == Content::GameScenes::kGameScene;
}

}  // namespace Game::Run
