// The modes that show the engine and the interface toolkit rather than play the game:
// `dozeline --screenshot FILE.png`, `dozeline --bench-scene` and `dozeline --ui-gallery`.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "showcase/bench/bench_run.h"
#include "showcase/screenshot.h"

namespace Game::Commands {

// The scenes --screenshot --scene can name.
std::vector<std::string> ScreenshotScenes();

// Read a mode's options into `options`. Nothing when the mode should run; otherwise the exit code to
// end with (0 after --help went to `out`, 2 after the problem went to `err`).
// dataDir: --data-dir, for the game; an absent --scene reads as the game's.
std::optional<int> ReadScreenshotOptions(const std::vector<std::string>& args, Engine::ScreenshotOptions& options,
                                         std::string& dataDir, std::ostream& out, std::ostream& err);
// overlay, when given (the game's), takes --overlay: the performance overlay on over the measured frames.
std::optional<int> ReadBenchOptions(const std::vector<std::string>& args, Engine::BenchOptions& options,
                                    std::ostream& out, std::ostream& err, bool game = false, bool* overlay = nullptr);

// args: the whole line after the program name, "--screenshot FILE.png" among them. Renders the frames
// offscreen and writes the last one. Returns 0, 1 when the picture could not be made, 2 for bad options.
int RunScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// args: what follows "--bench-scene". Prints the benchmark's JSON line. Returns 0, 1 when it could not
// run, 2 for bad options.
int RunBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// `--bench-game`: the same figures for a new game's world.
int RunBenchGameCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// `--showcase`: the showcase scene in a window; refused without a display.
int RunShowcaseCommand(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out, std::ostream& err);

// args: what follows "--ui-gallery". The gallery in a window; without a display it says how to look at
// it offscreen instead. 0 when the window was closed (or the time ran out), 1 when the window could not
// open, 2 for bad options or no display.
int RunUiGalleryCommand(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out,
                        std::ostream& err);

}  // namespace Game::Commands
