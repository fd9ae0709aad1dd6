/*
 * Writes a stat's name, icon and explanation into the popup. Init takes the name and sprite from
 * the asset manager and the text from Explanation, which depends on the stat alone and can be
 * called without a popup.
 */
#include "game_ui/stat_info_popup_behaviour.h"

#include "asset_manager/asset_manager.h"
#include "engine/ui/image.h"
#include "framework/log.h"
#include "game_ui/ui_text.h"

namespace Game::Behaviour::UI::Popups::StatInfoPopup {

using Game::Model::StatType;

// The returned views point at string literals, so they stay valid for the whole run. A stat
// without a case of its own gets an empty text, which Init writes like any other and so clears
// what the last stat left.
std::string_view StatInfoPopupBehaviour::Explanation(StatType stat) {
    switch (stat) {
        case StatType::Power:
            return "Power: Number of wagons your train can pull. Total Power is a combination of driver's power + "
                   "locomotive's power.";
        case StatType::Speed:
            return "Speed: how fast your train covers Distance. The sooner you cover required Distance, the sooner "
                   "you can Power Up and gain permanent upgrades. Some locomotives boost this attribute.";
        case StatType::Durability:
            return "Durability: how much Wear can your train take before it breaks down. Some locomotives boost "
                   "this attribute.";
        case StatType::DurabilityLoss:
            return "Wear: how fast your train loses durability. This attribute increases with level and cannot be "
                   "upgraded. Some locomotives modify this attribute.";
        case StatType::CargoBonus:
            return "Cargo: how fast your train generates resources. This attribute is applied to each resource "
                   "equally. Some wagons and locomotives boost individual resources even further.";
        default:
            return "";
    }
}

void StatInfoPopupBehaviour::Init(StatType stat) {
    auto* context = PresentationContext();
    // The name first: it throws for a value outside the enumeration before anything is half written.
    const std::string_view name = KR7Application::Asset::AssetManager::GetStatName(stat);
    Game::Presentation::UI::SetLabel(Title, name);
    if (Icon != nullptr) {
        // A missing context costs only the icon: the error is logged, the old sprite stays, and
        // title and content are still written. A popup without an icon widget logs nothing.
        if (context != nullptr) {
            Icon->SetSprite(context->AssetManager().GetStatSprite(stat));
        } else {
            Corvane::Common::Log::Error("The stat explanation has no presentation context for its icon",
                                        "StatInfoPopupBehaviour");
        }
    }
    Game::Presentation::UI::SetLabel(Content, Explanation(stat));
}

}  // namespace Game::Behaviour::UI::Popups::StatInfoPopup
