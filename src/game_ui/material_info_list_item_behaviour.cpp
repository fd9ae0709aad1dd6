/*
 * Fills one line of icon and text from a material or a stat, and wires its buttons to a filter
 * toggle and a name tooltip. The material forms of Init store the material and amount they show,
 * and both the tooltip and the stock colouring in Update read that store later. The stat forms
 * change only the icon and the text. Both kinds share one remembered icon, which SetIcon fills and
 * SetStatIcon forgets.
 */
#include "game_ui/material_info_list_item_behaviour.h"

#include <fmt/format.h>

#include "asset_manager/asset_manager.h"
#include "app/utils/format_utils.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_ui/ui_text.h"
#include "model/i_game_model_context.h"
#include "model/stat_data.h"
#include "model/warehouse_model.h"
#include "ui/helpers/floating_notification_text_provider.h"

namespace Game::Presentation::UI {

using Game::Model::CargoType;
using Game::Model::StatType;

namespace {

glm::vec4 ToVec(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

const char* MaterialInfoListItemBehaviour::MaterialName(CargoType cargo) {
    switch (cargo) {
        case CargoType::Wood: return "Wood";
        case CargoType::Coal: return "Coal";
        case CargoType::Steel: return "Steel";
        case CargoType::Oil: return "Oil";
        case CargoType::Goods: return "Goods";
        case CargoType::Gem: return "Gem";
    }
    // Reached only by a value outside the listed materials; callers then get an empty string, not
    // null.
    return "";
}

void MaterialInfoListItemBehaviour::Awake() {
    // The listeners read _filterOn and _cargo at the moment of the press, so a line filled again
    // with another material needs no new binding.
    if (FilterButton != nullptr) {
        FilterButton->OnClick().AddListener([this] { SetFilter(!_filterOn, false); });
    }
    if (TooltipButton != nullptr) {
        TooltipButton->OnClick().AddListener(
            [this] { FloatingNotificationTextProvider::ShowText(MaterialName(_cargo), 2.0f); });
    }
}

void MaterialInfoListItemBehaviour::SetIcon(CargoType cargo) {
    // Looked up only when the material changes: the refreshes re-show the same one.
    if (_iconShown && _iconCargo == cargo) {
        return;
    }
    auto* context = Context();
    if (MaterialIcon != nullptr && context != nullptr) {
        MaterialIcon->SetSprite(context->AssetManager().GetCargoSprite(cargo));
        // Remembered only once a sprite has really been set: a line filled without a context tries
        // again at its next refresh.
        _iconShown = true;
        _iconCargo = cargo;
    }
}

void MaterialInfoListItemBehaviour::SetStatIcon(StatType statType) {
    // Forgets the material icon, or a later SetIcon for that same material would return early and
    // leave the stat's picture in place.
    _iconShown = false;
    auto* context = Context();
    if (MaterialIcon != nullptr && context != nullptr) {
        MaterialIcon->SetSprite(context->AssetManager().GetStatSprite(statType));
    }
}

void MaterialInfoListItemBehaviour::InitPerMinute(CargoType cargo, double amountPerMinute, bool showPlusSymbol) {
    _cargo = cargo;
    _cargoAmount = amountPerMinute;
    SetIcon(cargo);
    const char* plus = showPlusSymbol ? "+" : "";
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), "{}{}/min", plus, Utils::FormatUtils::FormatAmount(amountPerMinute));
    // The view points into the buffer, so this label is set before the buffer is cleared for the
    // doubled text.
    SetLabel(InfoText, std::string_view(text.data(), text.size()));
    text.clear();
    fmt::format_to(std::back_inserter(text), "{}{}/min", plus,
                   Utils::FormatUtils::FormatAmount(amountPerMinute * 2.0));
    SetLabel(InfoTextDouble, std::string_view(text.data(), text.size()));
    bool doubled = false;
    if (auto* model = GameModel()) {
        doubled = model->WarehouseModel().IsBoostActive(Game::Model::BoostType::CargoCrew, UtcNow());
    }
    // The labels swap only when there is a doubled one; without it InfoText stays visible with the
    // plain amount.
    if (InfoTextDouble != nullptr) {
        SetShown(InfoTextDouble, doubled);
        SetShown(InfoText, !doubled);
    }
}

void MaterialInfoListItemBehaviour::InitAmount(CargoType cargo, double amount) {
    _cargo = cargo;
    _cargoAmount = amount;
    SetIcon(cargo);
    SetLabel(InfoText, Utils::FormatUtils::FormatAmount(amount));
}

// Prints the whole number as it is, where the double form goes through FormatAmount.
void MaterialInfoListItemBehaviour::InitAmount(CargoType cargo, int amount) {
    _cargo = cargo;
    _cargoAmount = amount;
    SetIcon(cargo);
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), "{}", amount);
    SetLabel(InfoText, std::string_view(text.data(), text.size()));
}

void MaterialInfoListItemBehaviour::InitStatPerMinute(const Game::Model::StatData& stat) {
    InitStatPerMinute(stat.Type, stat.Value);
}

void MaterialInfoListItemBehaviour::InitStatPerMinute(StatType statType, int amount) {
    SetStatIcon(statType);
    // A cargo stat shows its material's icon in place of the stat's. Taking off 5 needs both enums
    // to keep the same order: stat value 7 becomes cargo value 2.
    if (statType >= StatType::CargoWood && statType <= StatType::CargoGoods) {
        SetIcon(static_cast<CargoType>(static_cast<int>(statType) - 5));
    }
    SetLabel(InfoText, fmt::format("{}/min", amount));
}

void MaterialInfoListItemBehaviour::InitStatPercents(const Game::Model::StatData& stat) {
    InitStatPercents(stat.Type, stat.Value);
}

void MaterialInfoListItemBehaviour::InitStatPercents(StatType statType, int amount) {
    SetStatIcon(statType);
    if (statType >= StatType::CargoWood && statType <= StatType::CargoGoods) {
        SetIcon(static_cast<CargoType>(static_cast<int>(statType) - 5));
    }
    SetLabel(InfoText, fmt::format("+{}%", amount));
}

void MaterialInfoListItemBehaviour::Filtering(bool enable, std::function<void(bool)> callback) {
    SetShown(FilterButton, enable);
    if (enable) {
        // The callback is stored before the silent reset to off, so it first hears of a press.
        // Disabling only hides the button and keeps the old callback and state.
        _filterCallback = std::move(callback);
        SetFilter(false, true);
    }
}

void MaterialInfoListItemBehaviour::SetFilter(bool on, bool ignoreCall) {
    // Set before the callback runs, so a callback that asks FilterOn() gets the new state.
    _filterOn = on;
    if (FilterButtonImage != nullptr) {
        glm::vec4 colour = FilterButtonImage->Colour();
        colour.a = on ? 1.0f : 0.0f;
        FilterButtonImage->SetColour(colour);
    }
    if (!ignoreCall && _filterCallback) {
        _filterCallback(on);
    }
}

void MaterialInfoListItemBehaviour::Tooltip(bool enable) {
    SetShown(TooltipButton, enable);
}

void MaterialInfoListItemBehaviour::Update() {
    if (!CheckForMaterialsAmount || InfoText == nullptr || Engine::Time::FrameCount() % 2 != 0) {
        return;
    }
    auto* model = GameModel();
    if (model == nullptr) {
        return;
    }
    // An exact match counts as enough: a price of 100 against a stock of 100 keeps the default
    // colour, 101 does not.
    const bool enough = _cargoAmount <= model->WarehouseModel().GetCargoAmount(_cargo);
    InfoText->SetColour(ToVec(enough ? DefaultColor : NotEnoughMaterialsColor));
}

}  // namespace Game::Presentation::UI
