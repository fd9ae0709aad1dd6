// The few pieces the service overlays are built from: a full-screen canvas above everything, centred
// or stretched rectangles, plain coloured panels, labels and captioned buttons.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/layout_group.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Services {

// Above the game's popups: a service's dialog covers whatever the game shows.
inline constexpr int kOverlaySortOrder = 1000;
// Portrait, as the game's screens are laid out.
inline constexpr glm::vec2 kOverlayReference{1080.0f, 1920.0f};

// A root canvas of its own, scaled from kOverlayReference, inactive until shown.
Engine::GameObject* CreateOverlayCanvas(const std::string& name);
// A rectangle of size centred at position (from the parent's centre, y up).
Engine::UI::RectTransform* CentredRect(const std::string& name, Engine::Transform* parent, glm::vec2 position,
                                       glm::vec2 size);
// A rectangle that fills its parent.
Engine::UI::RectTransform* StretchedRect(const std::string& name, Engine::Transform* parent);
Engine::UI::Image* AddPanel(Engine::UI::RectTransform* rect, glm::vec4 colour);
Engine::UI::Text* AddLabel(Engine::UI::RectTransform* rect, std::string text, float size, glm::vec4 colour,
                           bool bold = false, Engine::UI::TextAnchor alignment = Engine::UI::TextAnchor::MiddleCenter);
// A coloured key with a centred caption.
Engine::UI::Button* AddButton(const std::string& name, Engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                              glm::vec4 colour, std::string caption);

namespace OverlayPalette {
inline constexpr glm::vec4 kShade{0.02f, 0.03f, 0.05f, 0.82f};
inline constexpr glm::vec4 kCard{0.97f, 0.95f, 0.90f, 1.0f};
inline constexpr glm::vec4 kInk{0.25f, 0.17f, 0.11f, 1.0f};
inline constexpr glm::vec4 kInkSoft{0.42f, 0.33f, 0.25f, 1.0f};
inline constexpr glm::vec4 kLight{0.97f, 0.95f, 0.90f, 1.0f};
inline constexpr glm::vec4 kAccent{0.98f, 0.76f, 0.25f, 1.0f};
inline constexpr glm::vec4 kGo{0.22f, 0.62f, 0.33f, 1.0f};
inline constexpr glm::vec4 kStop{0.70f, 0.26f, 0.22f, 1.0f};
}  // namespace OverlayPalette

}  // namespace Game::UI::Services
