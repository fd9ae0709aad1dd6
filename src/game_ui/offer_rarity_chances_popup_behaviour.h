// What a pack can hold: the chance of each rarity, in percent, under the pack's name.
#pragma once

#include <array>
#include <span>
#include <string>

#include "app/presentation/game_popup_behaviour.h"

namespace Engine::UI {
class Text;
}

namespace Game::Behaviour::UI::Popups::OfferRarityChancesPopup {

class OfferRarityChancesPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    static constexpr size_t kRarities = 5;

    Engine::UI::Text* Title = nullptr;
    // One label per rarity, common to legendary.
    std::array<Engine::UI::Text*, kRarities> RarityText{};
    // Each rarity's row, dimmed when the pack cannot hold it; optional.
    std::array<Engine::UI::Text*, kRarities> RarityName{};

    // rarities: percent per rarity in rarity order. Labels beyond the list keep their text; entries
    // beyond the labels are logged and left out.
    void Init(const std::string& title, std::span<const int> rarities);
};

}  // namespace Game::Behaviour::UI::Popups::OfferRarityChancesPopup
