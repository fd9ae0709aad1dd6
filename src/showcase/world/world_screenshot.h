// Screenshots of the world: a new game's "GameScene" or the "Showcase", rendered offscreen like
// every other screenshot.
#pragma once

#include <ostream>
#include <string_view>

#include "showcase/screenshot.h"

namespace Game::Showcase {

// True for the scenes that need a game behind them.
bool IsWorldScene(std::string_view scene);
int RunWorldScreenshot(const Engine::ScreenshotOptions& options, std::ostream& err);

}  // namespace Game::Showcase
