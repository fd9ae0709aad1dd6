// The small pieces of the warehouse: the rarity colours, a button that acts on its second tap, and
// one stat line of a locomotive card.
#pragma once

#include <functional>

#include "definitions/enums.h"
#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Engine {
struct Sprite;
}

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::Behaviour::UI {

class UIConfigBehaviour : public Engine::Component {
public:
    Engine::Color LegendaryColor = Engine::Color(0.96f, 0.55f, 0.10f);
    Engine::Color EpicColor = Engine::Color(0.62f, 0.30f, 0.85f);
    Engine::Color UniqueColor = Engine::Color(0.20f, 0.68f, 0.30f);
    Engine::Color RareColor = Engine::Color(0.20f, 0.48f, 0.90f);
    Engine::Color CommonColor = Engine::Color(0.55f, 0.57f, 0.60f);

    // Throws std::out_of_range ("rarity") for a value outside the five.
    Engine::Color GetRarityColor(Game::Model::RarityType rarity) const;
};

}  // namespace Game::Behaviour::UI

namespace Game::Presentation::UI::Elements {

// A scrap button: the first tap turns it to its confirm look for ConfirmTime seconds, and a tap in
// that window acts (again on every further tap in the same window).
class DoubleTapButtonBehaviour : public Engine::Component {
public:
    Engine::UI::Image* BackgroundImage = nullptr;
    const Engine::Sprite* DefaultStateSprite = nullptr;
    const Engine::Sprite* ConfirmStateSprite = nullptr;
    Engine::UI::Button* ButtonComponent = nullptr;
    // Shown only while confirming ("Tap again"); optional.
    Engine::UI::Text* ConfirmLabel = nullptr;
    float ConfirmTime = 2.0f;

    void Init(std::function<void()> onClick);
    void OnButtonClicked();
    bool IsConfirmState() const { return _isConfirmState; }

protected:
    void Update() override;

private:
    void ShowConfirm(bool confirm);

    bool _isConfirmState = false;
    std::function<void()> _onClick;
    float _returnBackTimer = -1.0f;
};

class TrainStatListItemBehaviour : public Engine::Component {
public:
    Engine::UI::Image* Icon = nullptr;
    Engine::UI::Text* StatName = nullptr;
    Engine::UI::Text* StatValue = nullptr;

    void Init(Game::Model::StatType type, int value);
    // "Power", "Speed", "Durability", "Wear"; empty for the other stats.
    static const char* NameOf(Game::Model::StatType type);
};

}  // namespace Game::Presentation::UI::Elements
