#include "app/run/headless_runner.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "app/flow/kit_slots.h"
#include "app/flow/presentation_context.h"
#include "app/run/status_report.h"
#include "app/utils/update_state.h"
#include "content/assets/background_music.h"
#include "content/assets/generated_assets.h"
#include "content/audio/audio_library.h"
#include "content/scenes/game_scenes.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/platform/window.h"
#include "engine/platform/windowed_loop.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "framework/context_behavior.h"
#include "kits/stored_local_notifications.h"
#include "model/game_model_services.h"
#include "tools/dev/developer_tools.h"

namespace Game::Run {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) {
    stopRequested = 1;
}

// Catches SIGINT and SIGTERM while it lives, so the game can end as if the player left.
class StopSignals {
public:
    StopSignals() {
        stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_previousInt);
        sigaction(SIGTERM, &action, &_previousTerm);
    }
    ~StopSignals() {
        sigaction(SIGINT, &_previousInt, nullptr);
        sigaction(SIGTERM, &_previousTerm, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction _previousInt {};
    struct sigaction _previousTerm {};
};

// Installs the composition root's services in the process-wide slots and empties them again.
class InstalledServices {
public:
    InstalledServices(Engine::IClock& clock, Engine::PlayerPrefs& prefs,
                      Kits::ILocalNotifications& notifications) {
        Engine::SetGlobalClock(&clock);
        Game::Model::SetActivePlayerPrefs(&prefs);
        Game::SetActiveLocalNotifications(&notifications);
    }
    ~InstalledServices() {
        Game::SetActiveLocalNotifications(nullptr);
        Game::Model::SetActivePlayerPrefs(nullptr);
        Engine::SetGlobalClock(nullptr);
    }
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;
};

// Reads whatever is waiting on fd without blocking; true once it has reached its end or failed.
bool InputClosed(int fd) {
    char buffer[512];
    // A bounded number of reads: a chatty pipe must not hold up the frame.
    for (int reads = 0; reads < 16; ++reads) {
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, 0);
        if (ready < 0) {
            return errno != EINTR;
        }
        if (ready == 0) {
            return false;
        }
        if ((watched.revents & (POLLERR | POLLNVAL)) != 0) {
            return true;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0 && errno != EINTR && errno != EAGAIN) {
            return true;
        }
    }
    return false;
}

Game::Model::IGameModelContext* RunningGameModel() {
    auto* presentation = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
    return presentation != nullptr ? presentation->GameModel() : nullptr;
}

void WriteStatus(std::ostream& out) {
    if (Game::Model::IGameModelContext* gameModel = RunningGameModel()) {
        out << StatusReport::Format(*gameModel) << '\n' << std::flush;
    }
}

}  // namespace

HeadlessRunner::HeadlessRunner(HeadlessOptions options, int inputFd)
    : _options(std::move(options)), _inputFd(inputFd) {}

int HeadlessRunner::Run(std::ostream& out, std::ostream& err) {
    if (!_options.DataDir.empty()) {
        Engine::Paths::SetPersistentDataPath(_options.DataDir);
    }

    // A test clock whenever the time is chosen or stepped by hand; the system clock otherwise.
    Engine::SystemClock systemClock;
    std::optional<Engine::TestClock> testClock;
    if (_options.Clock || _options.FrameDt) {
        testClock.emplace(_options.Clock.value_or(systemClock.UtcNow()),
                          _options.Clock ? _options.ClockLocalOffset : systemClock.LocalOffset());
    }
    Engine::IClock& clock = testClock ? static_cast<Engine::IClock&>(*testClock) : systemClock;

    Engine::PlayerPrefs prefs(Engine::PlayerPrefs::DefaultPath(), &clock);
    Kits::StoredLocalNotifications notifications(prefs);
    InstalledServices services(clock, prefs, notifications);
    StopSignals signals;

    auto runtime = std::make_unique<Engine::Runtime>();
    // No device: sources keep their state and nothing is heard.
    Engine::AudioSystem audio(_options.Windowed ? Engine::AudioSystem::OpenDeviceOrSilence()
                                                : std::make_unique<Engine::NullAudioBackend>());
    Content::GameScenes::Register();
    // Music is made on a worker only for a device that plays it, and only once the first frame is out.
    const bool heard = dynamic_cast<Engine::NullAudioBackend*>(&audio.Backend()) == nullptr;
    auto music = std::make_shared<Content::BackgroundMusic>();
    // Before "AppScene": the presentation context's asset manager takes the atlas and clips as it is made.
    Content::GeneratedAssets::Register(music);
    Engine::FrameDriver driver(*runtime);
    driver.OnFrameStart = [](int64_t frameCount) { Utils::UpdateState::SetFrameCount(frameCount); };
    if (_options.FrameDt) {
        driver.SetFixedStep(*_options.FrameDt, &*testClock);
    }

    int64_t frames = 0;
    double elapsed = 0.0;
    double nextStatus = _options.StatusEvery.value_or(0.0);
    const double tolerance = Engine::FrameTime::kTolerance;
    const auto shouldStop = [&] {
        return (_options.Frames && frames >= *_options.Frames) ||
               (_options.Seconds && elapsed + tolerance >= *_options.Seconds) || stopRequested != 0 ||
               (_options.UntilEof && InputClosed(_inputFd));
    };
    const auto afterFrame = [&](double delta) {
        audio.Update();
        elapsed += delta;
        ++frames;
        if (frames == 1) {
            Content::AudioLibrary::RemoveStoredMusic(Engine::Paths::PersistentDataPath());
            if (heard) {
                music->Start();
            }
        }
        while (_options.StatusEvery && elapsed + tolerance >= nextStatus) {
            WriteStatus(out);
            nextStatus += *_options.StatusEvery;
        }
    };
    const auto startGame = [&] {
        Engine::SceneManager::LoadScene(Content::GameScenes::kAppScene, Engine::LoadSceneMode::Single);
        if (RunningGameModel() == nullptr) {
            err << "dozeline: the game could not start (see the log above)\n";
            return false;
        }
        return true;
    };

    if (_options.Windowed) {
        Engine::WindowedOptions windowed;
        windowed.keepRunning = [&] { return !shouldStop(); };
        windowed.afterFrame = [&] { afterFrame(Engine::Time::DeltaTime()); };
        std::unique_ptr<Game::Tools::DeveloperTools> tools;
        windowed.opened = [&](Engine::Window& window, Engine::GlRenderer& renderer) {
            tools = std::make_unique<Game::Tools::DeveloperTools>(window.Handle(), renderer);
            tools->SetPanelShown(_options.Dev);
        };
        windowed.closing = [&] { tools.reset(); };
        windowed.eventHook = [&](const SDL_Event& event) { return tools != nullptr && tools->HandleEvent(event); };
        // The loop itself tells the components that the player left when it ends.
        const int result = Engine::RunWindowed(windowed, driver, startGame, err);
        if (_options.Status) {
            WriteStatus(out);
        }
        runtime.reset();
        prefs.Save();
        return result;
    }

    if (!startGame()) {
        return 1;
    }
    using Steady = std::chrono::steady_clock;
    const auto framePeriod =
        std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / kRealTimeRate));
    Steady::time_point lastFrame = Steady::now() - framePeriod;
    while (!shouldStop()) {
        if (_options.FrameDt) {
            driver.RunFrame();
            afterFrame(*_options.FrameDt);
        } else {
            std::this_thread::sleep_until(lastFrame + framePeriod);
            const Steady::time_point now = Steady::now();
            double delta = std::chrono::duration<double>(now - lastFrame).count();
            lastFrame = now;
            if (_options.Seconds) {
                delta = std::min(delta, *_options.Seconds - elapsed);
            }
            if (testClock) {
                testClock->AdvanceSeconds(delta);
            }
            driver.RunFrame(delta);
            afterFrame(delta);
        }
    }

    if (_options.Status) {
        WriteStatus(out);
    }
    // Ending is the player leaving: focus lost (the game saves and schedules its call-backs), then the
    // game scenes and the application's host go, then the store reaches its file.
    driver.SendApplicationFocus(false);
    runtime.reset();
    prefs.Save();
    return 0;
}

}  // namespace Game::Run
