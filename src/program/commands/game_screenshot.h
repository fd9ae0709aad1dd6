// `dozeline --screenshot FILE.png` of the game itself: the game as the player starts it, run offscreen
// for the asked frames over one game session, and its last frame written as a PNG.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "showcase/screenshot.h"

namespace Game::Commands {

// The name --scene gives the game (also what is shown without --scene).
inline constexpr std::string_view kGameScreenshotScene = "Game";

// Whether --scene names one the game session shows: the game ("Game"), a new game's world
// ("GameScene", the game scene's own name), or a scene of the running game such as the offer sample
// (which then replaces the game's scenes once the start-up is done).
bool IsGameSessionScene(std::string_view scene);

// dataDir: the player's data folder as --data-dir names it (empty: the player's own). The game plays a
// copy of the saved game there, so that taking a picture never changes it; without a save it is a new
// game. "GameScene" is a new game in a folder of its own (dataDir is not read), pictured the asked
// frames after the start-up has made the game scene the active one. The frames move a test clock
// starting at options.clock (default 2026-01-01 00:00 UTC) by options.frameStep each. Returns 0, or 1
// when the game, the offscreen context or the file failed (the reason goes to err).
int RunGameScreenshot(const Engine::ScreenshotOptions& options, const std::string& dataDir, std::ostream& err);

}  // namespace Game::Commands
