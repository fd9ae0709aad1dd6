// The five scenes of the game, as the editor would have laid them out, registered with the engine's
// scene manager: "AppScene" (the start-up entry), "StartScene", "ManagementScene", "GameScene" and
// "GameRestarter". Later content adds its objects to the builders here.
#pragma once

#include <string_view>

#include "engine/scene/template.h"

namespace Game {
struct GameServices;
}

namespace Content {

class GameScenes {
public:
    GameScenes() = delete;

    static constexpr std::string_view kAppScene = "AppScene";
    static constexpr std::string_view kStartScene = "StartScene";
    static constexpr std::string_view kManagementScene = "ManagementScene";
    static constexpr std::string_view kGameScene = "GameScene";
    static constexpr std::string_view kGameRestarter = "GameRestarter";
    // Not part of the game's start-up: the sample offer popup in a scene of its own, loaded in
    // place of the game's scenes once the application runs.
    static constexpr std::string_view kOfferSampleScene = "OfferSampleScene";

    // Names of the objects the scenes are checked by.
    static constexpr std::string_view kApplicationContextName = "ApplicationContext";
    static constexpr std::string_view kGraphicsRootName = "GraphicsRoot";

    // Registers all five, and the offer sample, with the current engine runtime; once per runtime (a second call is an error,
    // std::invalid_argument, as for any scene registered twice). The application "AppScene" makes is
    // built from `services`, which must outlive the runtime.
    static void Register(const Game::GameServices& services);

    // The host template "AppScene" instantiates: one object carrying an ApplicationContextComponent
    // that makes the application from `services`.
    static Engine::Template ApplicationContextTemplate(const Game::GameServices& services);
};

}  // namespace Content
