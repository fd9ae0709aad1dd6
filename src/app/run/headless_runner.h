// `dozeline --headless`: the whole game with no window, no drawing and no sound. It starts the way the
// game does on a device (the engine loads "AppScene", whose initializer builds the application), then
// runs frames until told to stop, and ends as a player leaving does: focus lost, application gone,
// store written.
#pragma once

#include <ostream>

#include "app/run/headless_options.h"

namespace Game::Run {

class HeadlessRunner {
public:
    // Frames per second of the real-time mode: the rate a phone's display would run the game at.
    static constexpr double kRealTimeRate = 60.0;

    // inputFd is what --until-eof watches (standard input unless a test hands in a pipe).
    explicit HeadlessRunner(HeadlessOptions options, int inputFd = 0);

    // Sets up the process-wide services (data folder, clock, store, notifications), runs, and puts the
    // slots back. Status lines go to `out`; problems to `err` and the engine's log. Stops after
    // --frames or --seconds, on SIGINT or SIGTERM, or when the input closes with --until-eof. Returns 0,
    // or 1 when the game could not start.
    int Run(std::ostream& out, std::ostream& err);

private:
    HeadlessOptions _options;
    int _inputFd = 0;
};

}  // namespace Game::Run
