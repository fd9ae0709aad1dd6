// `dozeline --bench-game`: the game benchmark. A new game, run through the one game session from its
// real start-up (the application scene, the start screen, then the game), measured like
// `--bench-scene` once the world and the display are on screen.
#pragma once

#include <ostream>

#include "showcase/bench/bench_run.h"

namespace Game::Commands {

// In a data folder of its own (removed afterwards; the player's data folder is put back), the clock
// fixed at 2026-01-01 00:30 UTC and moving 1/60 s with each frame. Once the start-up has made the game
// scene the active one the new game's tutorial is closed, as the player does, so that the world shows
// behind the display; the next frame is the first world frame (startup_first_frame_ms, with
// startup_frames the frames before it), then the warm-up and the measured frames. Prints one JSON line
// of the figures; returns 0, or 1 when the game or the window could not start (the reason on err).
int RunGameBench(const Engine::BenchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Game::Commands
