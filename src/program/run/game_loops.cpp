#include "program/run/game_loops.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "engine/platform/window.h"
#include "engine/platform/windowed_loop.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/frame_time.h"
#include "program/run/game_session.h"
#include "program/run/status_report.h"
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

// What both loops share: the frames and simulated seconds run, the limits, the status lines.
class RunLimits {
public:
    RunLimits(GameSession& session, const HeadlessOptions& options, std::ostream& out, int inputFd)
        : _session(session),
          _options(options),
          _out(out),
          _inputFd(inputFd),
          _nextStatus(options.StatusEvery.value_or(0.0)) {}

    bool Done() const {
        return (_options.Frames && _frames >= *_options.Frames) ||
               (_options.Seconds && _elapsed + kTolerance >= *_options.Seconds) || stopRequested != 0 ||
               (_options.UntilEof && InputClosed(_inputFd));
    }

    // One frame of the session: `seconds`, shortened so that the run ends exactly at --seconds (and
    // lengthened by a remainder too small for a frame of its own, which would otherwise be dropped:
    // the rules count whole seconds, and a run a microsecond short would lose its last one).
    void RunFrame(double seconds) {
        if (_options.Seconds) {
            const double left = *_options.Seconds - _elapsed;
            if (seconds > left || left - seconds < kTolerance) {
                seconds = left;
            }
        }
        _elapsed += _session.RunFrame(seconds);
        ++_frames;
        while (_options.StatusEvery && _elapsed + kTolerance >= _nextStatus) {
            WriteStatus();
            _nextStatus += *_options.StatusEvery;
        }
    }

    // The --status line, then the player leaving and the session's end.
    void Finish() {
        if (_options.Status) {
            WriteStatus();
        }
        _session.End();
    }

private:
    static constexpr double kTolerance = Engine::FrameTime::kTolerance;

    void WriteStatus() {
        if (const Game::Model::IGameModelContext* gameModel = _session.GameModel()) {
            _out << StatusReport::Format(*gameModel) << '\n' << std::flush;
        }
    }

    GameSession& _session;
    const HeadlessOptions& _options;
    std::ostream& _out;
    int _inputFd;
    int64_t _frames = 0;
    double _elapsed = 0.0;
    double _nextStatus;
};

}  // namespace

int RunHeadlessLoop(GameSession& session, const HeadlessOptions& options, std::ostream& out,
                    std::ostream& err, int inputFd) {
    StopSignals signals;
    if (!session.Start(err)) {
        return 1;
    }
    RunLimits limits(session, options, out, inputFd);
    using Steady = std::chrono::steady_clock;
    const auto framePeriod =
        std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / kRealTimeRate));
    Steady::time_point lastFrame = Steady::now() - framePeriod;
    while (!limits.Done()) {
        double seconds = 0.0;
        if (!options.FrameDt) {
            std::this_thread::sleep_until(lastFrame + framePeriod);
            const Steady::time_point now = Steady::now();
            seconds = std::chrono::duration<double>(now - lastFrame).count();
            lastFrame = now;
        }
        limits.RunFrame(seconds);
    }
    limits.Finish();
    return 0;
}

int RunWindowedLoop(GameSession& session, const HeadlessOptions& options, std::ostream& out,
                    std::ostream& err, int inputFd) {
    StopSignals signals;
    RunLimits limits(session, options, out, inputFd);
    Engine::WindowedOptions windowed;
    windowed.keepRunning = [&] { return !limits.Done(); };
    windowed.runFrame = [&](double seconds) { limits.RunFrame(seconds); };
    windowed.onClose = [&] { session.Leave(); };
    // The developer tools live inside the window's GL context; F1 (or --dev at the start) opens the panel.
    std::unique_ptr<Game::Tools::DeveloperTools> tools;
    windowed.opened = [&](Engine::Window& window, Engine::GlRenderer& renderer) {
        tools = std::make_unique<Game::Tools::DeveloperTools>(window.Handle(), renderer);
        tools->SetPanelShown(options.Dev);
    };
    windowed.closing = [&] { tools.reset(); };
    windowed.eventHook = [&](const SDL_Event& event) { return tools != nullptr && tools->HandleEvent(event); };
    const int result = Engine::RunWindowed(windowed, session.Driver(), [&] { return session.Start(err); }, err);
    limits.Finish();
    return result;
}

int RunGame(const HeadlessOptions& options, std::ostream& out, std::ostream& err, int inputFd) {
    GameSession session(options);
    return options.Windowed ? RunWindowedLoop(session, options, out, err, inputFd)
                            : RunHeadlessLoop(session, options, out, err, inputFd);
}

}  // namespace Game::Run
