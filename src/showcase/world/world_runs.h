// The world's own modes: `--bench-game` measures a new game's world like `--bench-scene` measures its
// scene (same figures, same loop), and `--showcase` shows the showcase in a window with its sound.
#pragma once

#include <optional>
#include <ostream>

#include "showcase/bench/bench_run.h"

namespace Game::Showcase {

int RunBenchGame(const Engine::BenchOptions& options, std::ostream& out, std::ostream& err);
// Until the window is closed, or for `seconds`.
int RunShowcaseWindow(std::optional<double> seconds, std::ostream& out, std::ostream& err);

}  // namespace Game::Showcase
