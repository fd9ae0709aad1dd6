// The warehouse popup as laid out: the slot tab strip with its arrow keys, the equipped item's card
// with the income panel under it, and the scrolling list of stored cards.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/template.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Content::Interface {
class Style;
}

namespace Game::Behaviour::UI {
class UIConfigBehaviour;
}

namespace Game::Presentation::UI {
class MaterialInfoListItemBehaviour;
}

namespace Game::Presentation::UI::Elements {
class TrainStatListItemBehaviour;
}

namespace Content {

class WarehouseLayout {
public:
    WarehouseLayout() = delete;

    static Engine::Template PopupTemplate(const Interface::Style& ui);
};

// The pieces a vehicle's card is made of, for every screen that shows one.
namespace VehicleParts {

// The rarity colours of the interface style, on object.
Game::Behaviour::UI::UIConfigBehaviour* RarityConfig(Engine::GameObject* object);
// A small material line (icon and amount), width wide, centred at `at`.
Game::Presentation::UI::MaterialInfoListItemBehaviour* SmallLine(const Interface::Style& ui, Engine::Transform* parent,
                                                                 glm::vec2 at, float width);
// An attribute line: icon, name and the signed value on the right.
Game::Presentation::UI::Elements::TrainStatListItemBehaviour* StatLine(const Interface::Style& ui,
                                                                       Engine::Transform* parent, glm::vec2 at,
                                                                       float width);

}  // namespace VehicleParts

}  // namespace Content
