/*
 * Shows a vehicle the player has received, with its name, picture, rarity, attributes and cargo
 * bonuses, and lets the player scrap it. Init fills the whole window from one item, hiding all
 * marks and slots before showing those that apply, so the popup can be filled again. The item is
 * held until closing because Scrap needs it to remove the vehicle from the warehouse.
 */
#include "game_ui/item_reward_received_popup_behaviour.h"

#include <algorithm>
#include <fmt/format.h>

#include "asset_manager/asset_manager.h"
#include "app/presentation/game_services.h"
#include "camera/motion_preference.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/reward_flourish_behaviour.h"
#include "game_ui/ui_text.h"
#include "game_ui/vehicle_picture.h"
#include "game_ui/warehouse_elements.h"
#include "model/i_game_model_context.h"
#include "model/warehouse_model.h"
#include "services/sound/sound_manager.h"

namespace Game::Presentation::UI::Popups::ItemRewardReceivedPopup {

using Game::Model::RarityType;
using Game::Model::StatType;

namespace {

constexpr const char* kLogTag = "ItemRewardReceivedPopupBehaviour";

glm::vec4 ToVec(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Without a context or its services the preference cannot be read, and full motion is used.
bool ReducedMotion(const Game::Presentation::PresentationContext* context) {
    if (context == nullptr || !context->HasServices()) {
        return false;
    }
    return Game::Presentation::Camera::MotionPreference(context->Services().Prefs).ReducedMotion();
}

}  // namespace

// A null item is logged and the display is left as it was; the held item is then null too, so
// Scrap does nothing.
void ItemRewardReceivedPopupBehaviour::Init(const Game::Model::ItemPtr& item) {
    _item = item;
    if (item == nullptr) {
        Corvane::Common::Log::Error("A reward without an item", kLogTag);
        return;
    }
    // The original size is recorded once, before the title is fitted; otherwise a name shown after
    // a long one would start from the reduced size. The fit may go down to 60 % of it.
    if (_titleSize <= 0.0f && Title != nullptr) {
        _titleSize = Title->FontSize();
    }
    // A long name gets a smaller type rather than running past the window's edge.
    FitLabel(Title, VehicleName(*item), _titleSize, _titleSize * 0.6f);
    if (Icon != nullptr) {
        Icon->SetSprite(VehiclePicture(*item));
    }
    if (DeleteButton != nullptr) {
        DeleteButton->Init([this] { Scrap(); });
    }
    ShowRarity(item->Rarity);
    ShowAttributes(*item);
    ShowBonuses(*item);
}

// The rarity's number is the index into both the marks and the sound clips. Each list is checked
// against its own size, so a rarity without an entry simply gets no mark or no sound.
void ItemRewardReceivedPopupBehaviour::ShowRarity(RarityType rarity) {
    const auto index = static_cast<size_t>(rarity);
    for (Engine::GameObject* mark : Rarity) {
        SetShown(mark, false);
    }
    if (index < Rarity.size()) {
        SetShown(Rarity[index], true);
    }
    // Without a config the background, name and flourish all use white.
    const Engine::Color colour = UiConfig != nullptr ? UiConfig->GetRarityColor(rarity) : Engine::Color::White();
    if (RarityBackgroundImage != nullptr) {
        RarityBackgroundImage->SetColour(ToVec(colour));
    }
    if (RarityName != nullptr) {
        SetLabel(RarityName, KR7Application::Asset::AssetManager::GetRarityName(rarity));
        RarityName->SetColour(ToVec(colour));
    }
    auto* context = PresentationContext();
    if (Flourish != nullptr) {
        Flourish->Play(rarity, colour, ReducedMotion(context));
    }
    if (context != nullptr && index < RewardClips.size() && !RewardClips[index].empty()) {
        context->SoundManager().PlayAudioClip(RewardClips[index]);
    }
}

// Fills the slots from the front in the fixed order below, skipping zero values. With power 5,
// speed 0 and durability 20, power takes slot 0 and durability slot 1.
void ItemRewardReceivedPopupBehaviour::ShowAttributes(const Game::Model::Item& item) {
    for (auto* stat : Stats) {
        SetShown(stat, false);
    }
    size_t next = 0;
    for (StatType type : {StatType::Power, StatType::Speed, StatType::Durability, StatType::DurabilityLoss}) {
        const int value = item.GetStatValue(type);
        // Values past the last slot are dropped. An empty slot pointer is not stepped over: the
        // index stays on it, so no later value is shown either. A negative value counts as
        // present.
        if (value == 0 || next >= Stats.size() || Stats[next] == nullptr) {
            continue;
        }
        SetShown(Stats[next], true);
        Stats[next]->Init(type, value);
        ++next;
    }
    // With no slot filled the whole panel is hidden, not left as an empty frame.
    SetShown(AttributesPanel, next > 0);
}

// Packs the cargo values into slots the same way as the attributes. The same stat reads
// differently by vehicle: a locomotive's is shown as a percentage, a wagon's as an amount per
// minute.
void ItemRewardReceivedPopupBehaviour::ShowBonuses(const Game::Model::Item& item) {
    for (auto* bonus : Bonus) {
        SetShown(bonus, false);
    }
    const bool locomotive = item.LocoDef != nullptr;
    size_t next = 0;
    for (StatType type : {StatType::CargoWood, StatType::CargoCoal, StatType::CargoSteel, StatType::CargoOil,
                          StatType::CargoGoods}) {
        const int value = item.GetStatValue(type);
        if (value == 0 || next >= Bonus.size() || Bonus[next] == nullptr) {
            continue;
        }
        SetShown(Bonus[next], true);
        if (locomotive) {
            Bonus[next]->InitStatPercents(type, value);
        } else {
            Bonus[next]->InitStatPerMinute(type, value);
        }
        ++next;
    }
    SetShown(BonusesPanel, next > 0);
}

// Removes the item from the warehouse, then closes the popup. The closing check keeps a second tap
// from removing it twice; without a model nothing is removed and the popup stays open.
void ItemRewardReceivedPopupBehaviour::Scrap() {
    if (_item == nullptr || IsClosing()) {
        return;
    }
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    // A copy of its own keeps the item alive through the removal, even if the member is cleared
    // meanwhile.
    Game::Model::ItemPtr item = _item;
    if (item->LocoDef != nullptr) {
        model->WarehouseModel().RemoveLocomotive(item);
    } else {
        model->WarehouseModel().RemoveWagon(item);
    }
    OnClosePopup();
}

void ItemRewardReceivedPopupBehaviour::OnClose() {
    // The item stays in the warehouse; the popup only lets go of it.
    _item = nullptr;
}

}  // namespace Game::Presentation::UI::Popups::ItemRewardReceivedPopup
