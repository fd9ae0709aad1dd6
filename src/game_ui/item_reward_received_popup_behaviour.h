// The vehicle a pack just gave: its picture and name, its rarity's mark and colour, its attributes
// and cargo bonuses, a flourish that grows with the rarity and a sound to go with it. The vehicle is
// already in the warehouse; the two-tap scrap key removes it again.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/presentation/game_popup_behaviour.h"
#include "model/item.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::Behaviour::UI {
class UIConfigBehaviour;
}

namespace Game::Presentation::UI {
class MaterialInfoListItemBehaviour;
}

namespace Game::Presentation::UI::Elements {
class DoubleTapButtonBehaviour;
class RewardFlourishBehaviour;
class TrainStatListItemBehaviour;
}  // namespace Game::Presentation::UI::Elements

namespace Game::Presentation::UI::Popups::ItemRewardReceivedPopup {

class ItemRewardReceivedPopupBehaviour final
    : public Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    Engine::UI::Text* Title = nullptr;
    Engine::UI::Image* Icon = nullptr;
    // One object per rarity, common to legendary; only the item's is shown.
    std::array<Engine::GameObject*, 5> Rarity{};
    Engine::UI::Image* RarityBackgroundImage = nullptr;
    Game::Behaviour::UI::UIConfigBehaviour* UiConfig = nullptr;
    Game::Presentation::UI::Elements::DoubleTapButtonBehaviour* DeleteButton = nullptr;
    std::vector<Game::Presentation::UI::Elements::TrainStatListItemBehaviour*> Stats;
    std::vector<Game::Presentation::UI::MaterialInfoListItemBehaviour*> Bonus;
    Engine::GameObject* AttributesPanel = nullptr;
    Engine::GameObject* BonusesPanel = nullptr;

    // Optional: the rarity's name in its colour ("Legendary"), the flourish, and the clip played for
    // each rarity (none: no sound).
    Engine::UI::Text* RarityName = nullptr;
    Game::Presentation::UI::Elements::RewardFlourishBehaviour* Flourish = nullptr;
    std::array<std::string, 5> RewardClips;

    void Init(const Game::Model::ItemPtr& item);
    const Game::Model::ItemPtr& ShownItem() const { return _item; }

protected:
    void OnClose() override;

private:
    void ShowRarity(Game::Model::RarityType rarity);
    void ShowAttributes(const Game::Model::Item& item);
    void ShowBonuses(const Game::Model::Item& item);
    void Scrap();

    Game::Model::ItemPtr _item;
    // The title's size as laid out; a long name is set smaller for its turn only.
    float _titleSize = 0.0f;
};

}  // namespace Game::Presentation::UI::Popups::ItemRewardReceivedPopup
