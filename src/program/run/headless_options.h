// What the game is run with: the options of `dozeline [--headless]`, read by the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"

namespace Game::Run {

struct HeadlessOptions {
    // The preference store's folder; empty: the player's data folder.
    std::string DataDir;
    // Stop after this many frames / simulated seconds; absent: no such limit.
    std::optional<int64_t> Frames;
    std::optional<double> Seconds;
    // Start a test clock at this UTC instant instead of reading the system clock.
    std::optional<Engine::DateTime> Clock;
    // Local time minus UTC of that clock: the offset written in the --clock text ("+09:00"), else zero.
    Engine::TimeSpan ClockLocalOffset;
    // The deterministic mode: every frame lasts this long and moves the clock by as much.
    std::optional<double> FrameDt;
    // The game's random source starts from this seed, so that a new game draws the same world and rolls
    // the same items every run (the benchmark, the game scene's picture); absent: from the system's
    // entropy, as for the player.
    std::optional<uint64_t> Seed;
    // One status line every this many simulated seconds.
    std::optional<double> StatusEvery;
    // One status line at the end.
    bool Status = false;
    // Also stop when standard input closes.
    bool UntilEof = false;
    // In a window with drawing and sound (set when a display is there and --headless is not given).
    bool Windowed = false;
    // The developer panel open from the start (the window only; F1 opens and closes it too).
    bool Dev = false;
};

}  // namespace Game::Run
