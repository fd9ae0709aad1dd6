// `dozeline --bench-game`: the game benchmark. A new game, run through the one game session from its
// real start-up (the application scene, the start screen, then the game), measured like
// `--bench-scene` once the world and the display are on screen.
#pragma once

#include <ostream>

#include "showcase/bench/bench_run.h"

namespace Game::Commands {

// Where the benchmark's start-up ends, told after each drawn frame: the first frame drawn with the game
// scene active for a few frames and no popup over the world. A popup seen open (a new game's tutorial)
// is closed, as the player closes it; it stays visible while its close animation plays.
class GameBenchStartUp {
public:
    enum class Step {
        Wait,         // not yet
        ClosePopups,  // a popup is visible: close them, as the player does
        Done,         // the frame just drawn is the first world frame
    };
    // inGame: the game scene is the active one; popupVisible: a popup was visible as the frame was drawn.
    Step AfterFrame(bool inGame, bool popupVisible);

    // Frames the game scene runs before the start-up may end: its components start and its display
    // opens what a new game opens (the tutorial, from the display's first frame).
    static constexpr int kFramesToSettle = 3;

private:
    int _framesInGame = 0;
};

// In a data folder of its own (removed afterwards; the player's data folder is put back), the clock
// fixed at 2026-01-01 00:30 UTC and moving 1/60 s with each frame. Once the start-up has made the game
// scene the active one the new game's tutorial is closed, as the player does, so that the world shows
// behind the display; the first frame drawn once it is gone is the first world frame
// (startup_first_frame_ms, with startup_frames the frames up to it), then the warm-up and the measured
// frames. Prints one JSON line of the figures; returns 0, or 1 when the game or the window could not
// start (the reason on err).
int RunGameBench(const Engine::BenchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Game::Commands
