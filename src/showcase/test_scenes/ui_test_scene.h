// "UiTestScene": the interface drawing's own test picture, over RenderTestScene's world. A sliced
// panel with a bold title, a rich-text line and a wrapped paragraph, a button, a horizontal bar and a
// radial timer, and a scroll list whose masked viewport cuts its entries off. Its sprites are drawn
// here into a small atlas, so the picture needs no content. `--scene UiTestScene` shows it.
#pragma once

#include <string_view>

#include "engine/core/color.h"

namespace Engine {

class Scene;

class UiTestScene {
public:
    UiTestScene() = delete;

    static constexpr std::string_view kName = "UiTestScene";
    // The layout's reference size; the canvas scales it to the screen, matching the height.
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    // Registers the scene once (later calls do nothing).
    static void Register();
    static void Build(Scene& scene);
};

}  // namespace Engine
