// An icon and its label that always change together: a material's sprite and its amount.
#pragma once

#include <string>

namespace Engine {
struct Sprite;
}

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Utils {

struct ImageTextPair {
    // Not owned; set by the layout.
    Engine::UI::Image* Image = nullptr;
    Engine::UI::Text* Text = nullptr;

    // Both must be there (std::logic_error otherwise). The sprite is only replaced when it differs.
    void Set(const Engine::Sprite* sprite, std::string text);
    // The same, skipping whichever of the two is missing.
    void TrySet(const Engine::Sprite* sprite, std::string text);
    // Shows or hides the objects of both; a missing one is skipped.
    void SetActive(bool value);
};

}  // namespace Utils
