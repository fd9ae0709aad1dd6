// "UiGallery": one screen that shows the interface toolkit at work, for looking at it in a window
// (`dozeline --ui-gallery`) or in a screenshot (`dozeline --screenshot F.png --scene UiGallery
// --frames 100`). A popup opens and closes, an animated list is filtered, a paged strip scrolls and
// floating messages report what happened. It plays by itself on a loop; its keys work as well.
#pragma once

#include <string_view>

namespace Engine {
class Scene;
}

namespace Game::UI::Gallery {

class UiGalleryScene {
public:
    UiGalleryScene() = delete;

    static constexpr std::string_view kName = "UiGallery";

    // Registers the scene once per engine runtime (later calls do nothing).
    static void Register();
    static void Build(Engine::Scene& scene);
};

}  // namespace Game::UI::Gallery
