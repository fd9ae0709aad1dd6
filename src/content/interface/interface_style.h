// The game's one visual language, for the display and every popup: the same panel, the same keys,
// popups centred over a dimmed backdrop that takes the taps, the rarity colours with their shape
// marks, progress bars with their fill and tabs with an active and an inactive look. Every screen is
// built with these, so a later screen looks like the first. The README's design notes describe it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "definitions/enums.h"
#include "engine/core/color.h"
#include "engine/ui/layout_group.h"

class StateMachineComponent;

namespace Engine {
class GameObject;
class SpriteAtlas;
class Transform;
struct Sprite;
}  // namespace Engine

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Content::Interface {

namespace Palette {
inline constexpr glm::vec4 kInk{0.25f, 0.17f, 0.11f, 1.0f};      // text on a light panel
inline constexpr glm::vec4 kInkSoft{0.42f, 0.33f, 0.25f, 1.0f};  // secondary text on a light panel
inline constexpr glm::vec4 kLight{0.97f, 0.95f, 0.90f, 1.0f};    // text on keys and dark panels
inline constexpr glm::vec4 kAccent{0.98f, 0.76f, 0.25f, 1.0f};   // attention: marks, ready states
inline constexpr glm::vec4 kDanger{0.86f, 0.27f, 0.20f, 1.0f};   // breakdowns, prices not covered
inline constexpr glm::vec4 kBackdrop{0.05f, 0.07f, 0.10f, 0.62f};
inline constexpr glm::vec4 kDistanceFill{0.33f, 0.70f, 0.95f, 1.0f};
inline constexpr glm::vec4 kDurabilityFill{0.40f, 0.80f, 0.35f, 1.0f};
inline constexpr glm::vec4 kBoostFill{0.98f, 0.76f, 0.25f, 1.0f};
}  // namespace Palette

// Type sizes in reference units (1920 x 1080); at 1280 x 720 the smallest, kSmall, is 16 px.
namespace TextSize {
inline constexpr float kSmall = 24.0f;
inline constexpr float kBody = 30.0f;
inline constexpr float kKey = 34.0f;
inline constexpr float kTitle = 48.0f;
}  // namespace TextSize

enum class KeyLook { Normal, Confirm, Disabled };

struct ProgressBar {
    Engine::UI::RectTransform* Root = nullptr;
    Engine::UI::Image* Fill = nullptr;
    Engine::UI::Text* Label = nullptr;
};

struct Tab {
    Engine::UI::RectTransform* Root = nullptr;
    Engine::UI::Image* Background = nullptr;
    Engine::UI::Button* Button = nullptr;
    Engine::UI::Text* Label = nullptr;
};

struct PopupShell {
    Engine::GameObject* Root = nullptr;          // carries the popup, its animator and its group
    Engine::UI::RectTransform* Panel = nullptr;  // the window, centred
    Engine::UI::Text* Title = nullptr;
    Engine::UI::Button* Close = nullptr;         // the round key at the top right
};

class Style {
public:
    // The game's atlas when it is registered, else one made once for the process.
    Style();
    explicit Style(const Engine::SpriteAtlas* atlas) : _atlas(atlas) {}

    const Engine::Sprite* Sprite(const std::string& id) const;
    // Puts the game's atlas (made once for the process) in the current runtime's resources unless one
    // is there: for a stage that shows the game without the generated sounds.
    static void RegisterGameAtlas();

    // A rectangle of size centred at position in its parent (anchors and pivot in the middle).
    static Engine::UI::RectTransform* Rect(const std::string& name, Engine::Transform* parent, glm::vec2 position,
                                           glm::vec2 size);
    // A rectangle anchored at one point of its parent (0..1 each way), its pivot there too.
    static Engine::UI::RectTransform* Anchored(const std::string& name, Engine::Transform* parent, glm::vec2 anchor,
                                               glm::vec2 position, glm::vec2 size);
    // A rectangle that fills its parent, inset by margin on every side (negative: larger).
    static Engine::UI::RectTransform* Stretch(const std::string& name, Engine::Transform* parent, float margin = 0.0f);

    Engine::UI::Image* AddImage(Engine::UI::RectTransform* rect, const std::string& sprite,
                                glm::vec4 colour = glm::vec4(1.0f)) const;
    // Labels never take a tap away from the key behind them.
    static Engine::UI::Text* AddText(Engine::UI::RectTransform* rect, const std::string& text, float size,
                                     glm::vec4 colour, Engine::UI::TextAnchor alignment, bool bold = false);

    // The light panel every window and card stands on; dark for strips over the world.
    Engine::UI::Image* Panel(Engine::UI::RectTransform* rect, bool dark = false) const;
    // A raised key with a centred caption.
    Engine::UI::Button* Key(const std::string& name, Engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                            const std::string& caption, KeyLook look = KeyLook::Normal) const;
    // A round key with an icon of the atlas.
    Engine::UI::Button* IconKey(const std::string& name, Engine::Transform* parent, glm::vec2 position, float size,
                                const std::string& icon) const;
    // A bar: the trough, the fill (a horizontal fill image) and a label centred over it.
    ProgressBar Bar(const std::string& name, Engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                    glm::vec4 fillColour) const;
    // A tab key; SetTabLook switches between its active and inactive look.
    Tab MakeTab(const std::string& name, Engine::Transform* parent, glm::vec2 size, const std::string& caption) const;
    const Engine::Sprite* TabSprite(bool active) const;
    // A popup: the backdrop that dims the screen and takes every tap, the window centred on it with
    // a title and a close key. The popup, its animator and its interaction group go on Root.
    PopupShell Popup(const std::string& name, Engine::Transform* parent, glm::vec2 panelSize,
                     const std::string& title) const;
    // The state machine of a popup with two pages behind its tabs: each named state shows its page and
    // hides the other.
    static StateMachineComponent* TwoPages(Engine::GameObject* owner, const std::string& firstName,
                                           Engine::GameObject* firstPage, const std::string& secondName,
                                           Engine::GameObject* secondPage);

    // Common grey, rare blue, unique green, epic purple, legendary orange.
    static Engine::Color RarityColour(Game::Model::RarityType rarity);
    // The badge with one to five stars: the shape tells the rarity apart without its colour.
    static std::string RarityMark(Game::Model::RarityType rarity);

private:
    const Engine::SpriteAtlas* _atlas = nullptr;
};

}  // namespace Content::Interface
