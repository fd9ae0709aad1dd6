// Screenshots of the showcase's world scenes ("Showcase", "VehicleSheet"), on a stage of their own and
// rendered offscreen like every other screenshot. The game's scenes are pictured through the game
// session (program/commands/game_screenshot.h).
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "showcase/screenshot.h"

namespace Game::Showcase {

// The scenes that need a world stage behind them: "Showcase" and "VehicleSheet".
std::vector<std::string_view> WorldScenes();
bool IsWorldScene(std::string_view scene);
// alsoSetup, when given, runs after the scene is loaded (tools drawn over the picture).
int RunWorldScreenshot(const Engine::ScreenshotOptions& options, std::ostream& err,
                       const Engine::ScreenshotSetup& alsoSetup = {});

}  // namespace Game::Showcase
