/*
 * Fills the title and icon of a reward popup, either from a gem amount or from an item, and each
 * call overwrites what the last one left.
 */
#include "game_ui/reward_received_popup_behaviour.h"

#include <fmt/format.h>

#include "asset_manager/asset_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log.h"
#include "game_ui/ui_text.h"
#include "game_ui/vehicle_picture.h"

namespace Game::Behaviour::UI::Popups::RewardReceivedPopup {

using Game::Presentation::UI::SetLabel;

void RewardReceivedPopupBehaviour::InitGems(int amount) {
    SetLabel(Title, fmt::format("{}", amount));
    auto* context = PresentationContext();
    // Without a presentation context the amount still appears and the icon keeps its previous
    // sprite.
    if (Icon != nullptr && context != nullptr) {
        Icon->SetSprite(context->AssetManager().GetCargoSprite(Game::Model::CargoType::Gem));
    }
}

void RewardReceivedPopupBehaviour::InitItem(const Game::Model::ItemPtr& item) {
    // A null item leaves both widgets as they were, since VehicleName and VehiclePicture
    // dereference it.
    if (item == nullptr) {
        Corvane::Common::Log::Error("A reward without an item", "RewardReceivedPopupBehaviour");
        return;
    }
    SetLabel(Title, Game::Presentation::UI::VehicleName(*item));
    if (Icon != nullptr) {
        Icon->SetSprite(Game::Presentation::UI::VehiclePicture(*item));
    }
}

}  // namespace Game::Behaviour::UI::Popups::RewardReceivedPopup
