/*
 * Colours rarities, runs the two-tap button and fills one stat line. The button is a small state
 * machine: Init sets it to its default look, the first tap opens a timed confirm window, and
 * Update closes that window again. ShowConfirm is the one place that changes the state, so flag,
 * sprite and label stay in step.
 */
#include "game_ui/warehouse_elements.h"

#include <fmt/format.h>
#include <stdexcept>

#include "asset_manager/asset_manager.h"
#include "app/presentation/presentation_context.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/context_behavior.h"
#include "game_ui/ui_text.h"

namespace Game::Behaviour::UI {

Engine::Color UIConfigBehaviour::GetRarityColor(Game::Model::RarityType rarity) const {
    switch (rarity) {
        case Game::Model::RarityType::Common: return CommonColor;
        case Game::Model::RarityType::Rare: return RareColor;
        case Game::Model::RarityType::Unique: return UniqueColor;
        case Game::Model::RarityType::Epic: return EpicColor;
        case Game::Model::RarityType::Legendary: return LegendaryColor;
    }
    // Reached by a value without a case above. The switch has no default, so a compiler that
    // checks enum switches can point out a rarity that was added but not handled.
    throw std::out_of_range("rarity");
}

}  // namespace Game::Behaviour::UI

namespace Game::Presentation::UI::Elements {

void DoubleTapButtonBehaviour::Init(std::function<void()> onClick) {
    _onClick = std::move(onClick);
    // A second Init, for instance when a card gets another item, also drops a confirmation still
    // pending for the former one.
    ShowConfirm(false);
    _returnBackTimer = -1.0f;
    if (ButtonComponent != nullptr) {
        // Without this, each further Init would add one more handler, and a single tap would count
        // as several.
        ButtonComponent->OnClick().RemoveAllListeners();
        ButtonComponent->OnClick().AddListener([this] { OnButtonClicked(); });
    }
}

void DoubleTapButtonBehaviour::OnButtonClicked() {
    if (_isConfirmState) {
        if (_onClick) {
            _onClick();
        }
        // The window stays open and its timer is not restarted, so it still ends ConfirmTime after
        // the first tap.
        return;
    }
    ShowConfirm(true);
    _returnBackTimer = ConfirmTime;
}

void DoubleTapButtonBehaviour::ShowConfirm(bool confirm) {
    _isConfirmState = confirm;
    if (BackgroundImage != nullptr) {
        BackgroundImage->SetSprite(confirm ? ConfirmStateSprite : DefaultStateSprite);
    }
    SetShown(ConfirmLabel, confirm);
}

void DoubleTapButtonBehaviour::Update() {
    if (!_isConfirmState) {
        return;
    }
    // With ConfirmTime 2 and frames of 0.5 s the fourth Update brings the timer to 0 and restores
    // the default look.
    _returnBackTimer -= Engine::Time::DeltaTime();
    if (_returnBackTimer <= 0.0f) {
        _returnBackTimer = -1.0f;
        ShowConfirm(false);
    }
}

const char* TrainStatListItemBehaviour::NameOf(Game::Model::StatType type) {
    switch (type) {
        case Game::Model::StatType::Power: return "Power";
        case Game::Model::StatType::Speed: return "Speed";
        case Game::Model::StatType::Durability: return "Durability";
        case Game::Model::StatType::DurabilityLoss: return "Wear";
        default: return "";
    }
}

void TrainStatListItemBehaviour::Init(Game::Model::StatType type, int value) {
    SetLabel(StatName, NameOf(type));
    auto* context = Corvane::Common::ContextBehavior<PresentationContext>::Context();
    if (Icon != nullptr && context != nullptr) {
        Icon->SetSprite(context->AssetManager().GetStatSprite(type));
    }
    // Zero takes a plus too: 5 gives "+5", 0 gives "+0" and -3 gives "-3", whose sign comes from
    // the number itself. The formatted string lives until the call returns, long enough for the
    // view SetLabel takes.
    SetLabel(StatValue, value >= 0 ? fmt::format("+{}", value) : fmt::format("{}", value));
}

}  // namespace Game::Presentation::UI::Elements
