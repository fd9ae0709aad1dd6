// Small builders for the gallery's interface objects: a rectangle, a tinted or nine-sliced image, a
// label, a button with a caption. Each returns the object's RectTransform so the caller places it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/layout_group.h"

namespace Engine {
class SpriteAtlas;
class Transform;
}  // namespace Engine

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Gallery {

struct GalleryWidgets {
    const Engine::SpriteAtlas* atlas = nullptr;

    // A rectangle of size centred at position in its parent (anchors and pivot in the middle).
    static Engine::UI::RectTransform* Rect(const std::string& name, Engine::Transform* parent,
                                           glm::vec2 position, glm::vec2 size);
    // A rectangle that fills its parent, inset by margin on every side.
    static Engine::UI::RectTransform* Stretch(const std::string& name, Engine::Transform* parent,
                                              float margin = 0.0f);

    // The sprite's image: nine-sliced when the sprite has borders. An unknown sprite draws white.
    Engine::UI::Image* AddImage(Engine::UI::RectTransform* rect, const std::string& sprite,
                                glm::vec4 colour = glm::vec4(1.0f)) const;
    static Engine::UI::Text* AddText(Engine::UI::RectTransform* rect, const std::string& text, float size,
                                     glm::vec4 colour, Engine::UI::TextAnchor alignment);
    // A raised key with a centred caption.
    Engine::UI::Button* MakeButton(const std::string& name, Engine::Transform* parent, glm::vec2 position,
                                   glm::vec2 size, const std::string& caption,
                                   const std::string& sprite = "ui_button") const;
};

// The palette the gallery shares with the game's screens.
namespace Palette {
inline constexpr glm::vec4 kBackdrop{0.13f, 0.19f, 0.26f, 1.0f};
inline constexpr glm::vec4 kInk{0.25f, 0.17f, 0.11f, 1.0f};
inline constexpr glm::vec4 kInkSoft{0.42f, 0.33f, 0.25f, 1.0f};
inline constexpr glm::vec4 kLight{0.97f, 0.95f, 0.90f, 1.0f};
inline constexpr glm::vec4 kAccent{0.98f, 0.76f, 0.25f, 1.0f};
}  // namespace Palette

}  // namespace Game::UI::Gallery
