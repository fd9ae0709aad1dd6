// "You received": an icon and an amount (gems from the store or a video) or a vehicle's name and
// picture.
#pragma once

#include "app/presentation/game_popup_behaviour.h"
#include "model/item.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::Behaviour::UI::Popups::RewardReceivedPopup {

class RewardReceivedPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    Engine::UI::Text* Title = nullptr;
    Engine::UI::Image* Icon = nullptr;

    // Title: the amount in plain decimal; icon: the gem.
    void InitGems(int amount);
    // Title: the vehicle's name; icon: its picture.
    void InitItem(const Game::Model::ItemPtr& item);
};

}  // namespace Game::Behaviour::UI::Popups::RewardReceivedPopup
