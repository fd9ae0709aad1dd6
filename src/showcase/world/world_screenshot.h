// Screenshots of the world: a new game's "GameScene" or the "Showcase", rendered offscreen like
// every other screenshot.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "showcase/screenshot.h"

namespace Game::Showcase {

// The scenes that need a game behind them: "GameScene", "Showcase" and "VehicleSheet".
std::vector<std::string_view> WorldScenes();
bool IsWorldScene(std::string_view scene);
// alsoSetup, when given, runs after the scene is loaded (tools drawn over the picture).
int RunWorldScreenshot(const Engine::ScreenshotOptions& options, std::ostream& err,
                       const Engine::ScreenshotSetup& alsoSetup = {});

}  // namespace Game::Showcase
