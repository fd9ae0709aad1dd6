// The display over the world and the game's popups, as the editor would have laid them out: a
// canvas scaled from 1920 x 1080 (following the height on wide windows and the width on narrow
// ones, times the player's interface scale), the display anchored to the corners so that 4:3 to
// 21:9 all fit, the floating messages, the popups over their dimmed backdrop and the (empty) debug
// console canvas.
#pragma once

#include <string_view>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Presentation::UI {
class UIGameCanvasBehaviour;
}

namespace Content {

class GameInterface {
public:
    GameInterface() = delete;

    static constexpr std::string_view kCanvas = "GameCanvas";
    static constexpr std::string_view kDisplay = "Display";
    static constexpr std::string_view kPopups = "Popups";
    static constexpr std::string_view kDebugConsole = "DebugConsole";

    struct Objects {
        Engine::GameObject* canvas = nullptr;
        Game::Presentation::UI::UIGameCanvasBehaviour* display = nullptr;
    };

    // world: the root the display hides while a popup covers it (may be null).
    static Objects Build(Engine::GameObject* world);
    // A root interface canvas scaled from 1920 x 1080 times the player's interface scale.
    static Engine::GameObject* CreateCanvas(std::string_view name);
    // The floating notification every screen's short messages go to, low in the middle of canvas.
    static void AddFloatingMessage(Engine::Transform* canvas);
};

}  // namespace Content
