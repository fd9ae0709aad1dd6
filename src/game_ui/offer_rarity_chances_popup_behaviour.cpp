/*
 * Writes the pack's name and one percentage per rarity, and fades the rows of rarities with no
 * chance.
 */
#include "game_ui/offer_rarity_chances_popup_behaviour.h"

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "framework/log.h"
#include "game_ui/ui_text.h"

namespace Game::Behaviour::UI::Popups::OfferRarityChancesPopup {

using Game::Presentation::UI::SetLabel;

void OfferRarityChancesPopupBehaviour::Init(const std::string& title, std::span<const int> rarities) {
    SetLabel(Title, title);
    if (rarities.size() > RarityText.size()) {
        Corvane::Common::Log::Error(
            fmt::format("{} rarity chances for {} rarities: the rest are left out", rarities.size(), RarityText.size()),
            "OfferRarityChancesPopupBehaviour");
    }
    // Bounded by both sizes: with three chances given, the last two rows keep their text and their
    // alpha.
    for (size_t i = 0; i < rarities.size() && i < RarityText.size(); ++i) {
        SetLabel(RarityText[i], fmt::format("{}%", rarities[i]));
        // A rarity the pack never holds reads as out of reach, not as one more number.
        const float alpha = rarities[i] > 0 ? 1.0f : 0.4f;
        // Only the alpha changes, so each label keeps its own colour. It is written for both
        // cases, so a row faded to 0.4 returns to 1.0 when Init runs again with a chance above
        // zero.
        for (Engine::UI::Text* label : {RarityText[i], RarityName[i]}) {
            if (label != nullptr) {
                glm::vec4 colour = label->Colour();
                colour.a = alpha;
                label->SetColour(colour);
            }
        }
    }
}

}  // namespace Game::Behaviour::UI::Popups::OfferRarityChancesPopup
