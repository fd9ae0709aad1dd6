// The explanation of one of the train's stats, opened from the info keys of the train popup: the
// stat's name and icon and a few lines on what it does and how it grows.
#pragma once

#include <string_view>

#include "app/presentation/game_popup_behaviour.h"
#include "definitions/enums.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::Behaviour::UI::Popups::StatInfoPopup {

class StatInfoPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    Engine::UI::Text* Title = nullptr;
    Engine::UI::Image* Icon = nullptr;
    Engine::UI::Text* Content = nullptr;

    // Rewrites the three from the stat; a stat outside the enumeration is a programming error
    // (std::out_of_range, from the asset manager).
    void Init(Game::Model::StatType stat);

    // What the popup says about the stat: the five train stats have an explanation, a cargo stat
    // (which belongs to wagons and locomotives) has none.
    static std::string_view Explanation(Game::Model::StatType stat);
};

}  // namespace Game::Behaviour::UI::Popups::StatInfoPopup
