/*
 * Lays out the popup that shows what the next train level brings. PopupTemplate fills the shell's
 * window from top to bottom, using GainRow for each stat line, and stores the labels, key and
 * panels that change in the fields of the popup's component. The layout holds only starting texts;
 * the real amounts, the distance and the choice between the confirm key and the waiting panel come
 * from that component. Both of those share the bottom of the window, so they are meant to be shown
 * one at a time.
 */
#include "content/interface/power_up_popup_layout.h"

#include <string>

#include "content/interface/interface_style.h"
#include "definitions/sprite_ids.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game_ui/power_up_popup_behaviour.h"

namespace Content {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Game::Behaviour::UI::Popups::PowerUpPopup::PowerUpPopupBehaviour;
using Interface::Palette::kInk;
using Interface::Palette::kInkSoft;
using Interface::Style;
namespace TextSize = Interface::TextSize;

namespace {

constexpr glm::vec2 kWindow{1120.0f, 920.0f};
// The gains list takes its width from this and its height from five times the row height, so a
// change here moves the list's edges as well as its rows.
constexpr glm::vec2 kRow{860.0f, 84.0f};
// The gains in the green of the upgrade steps; the wear, which the player pays, in the danger red.
constexpr glm::vec4 kGain{0.24f, 0.56f, 0.20f, 1.0f};

// One gain: the stat's icon and name, the amount and its unit. Returns the amount's label, whose
// parent is the row.
Engine::UI::Text* GainRow(const Style& ui, Engine::Transform* list, const std::string& name, const std::string& icon,
                          const std::string& caption, const std::string& unit, glm::vec4 colour, bool shaded) {
    // The position is only a start value: the list's vertical layout group places the rows. The
    // offsets of the parts inside a row count from the row's centre.
    RectTransform* row = Style::Rect(name + "Row", list, {0.0f, 0.0f}, kRow);
    // The unshaded row gets the same image with zero alpha, so the rows are built alike and differ
    // only in tint.
    ui.AddImage(row, "ui_white", shaded ? glm::vec4(0.45f, 0.33f, 0.20f, 0.10f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f))
        ->SetRaycastTarget(false);
    Engine::Transform* r = row->GetTransform();
    ui.AddImage(Style::Rect("Icon", r, {-360.0f, 0.0f}, {64.0f, 64.0f}), icon)->SetRaycastTarget(false);
    Style::AddText(Style::Rect("Name", r, {-120.0f, 0.0f}, {380.0f, 60.0f}), caption, TextSize::kBody, kInk,
                   TextAnchor::MiddleLeft, true);
    // Right-aligned and ending at 170 + 100 = 270, while the unit is left-aligned and starts at
    // 340 - 65 = 275. Amount and unit therefore read as one, however many digits the amount has.
    Engine::UI::Text* value = Style::AddText(Style::Rect("Value", r, {170.0f, 0.0f}, {200.0f, 60.0f}), "+0",
                                             TextSize::kTitle * 0.8f, colour, TextAnchor::MiddleRight, true);
    Style::AddText(Style::Rect("Unit", r, {340.0f, 0.0f}, {130.0f, 60.0f}), unit, TextSize::kBody, kInkSoft,
                   TextAnchor::MiddleLeft);
    return value;
}

}  // namespace

// The lambda keeps a copy of ui, so the template doesn't depend on the caller's Style staying
// alive; the atlas behind it must.
Engine::Template PowerUpPopupLayout::PopupTemplate(const Style& ui) {
    return Engine::Template("PowerUpPopup", [ui](Engine::Transform* parent) {
        namespace Ids = Game::Model::SpriteIds;
        Interface::PopupShell shell = ui.Popup("PowerUpPopup", parent, kWindow, "Power up");
        auto* popup = shell.Root->AddComponent<PowerUpPopupBehaviour>();
        popup->CloseButtons.push_back(shell.Close);
        popup->Title = shell.Title;
        Engine::Transform* w = shell.Panel->GetTransform();

        Style::AddText(Style::Rect("Lead", w, {0.0f, 320.0f}, {860.0f, 50.0f}), "Your train gains for good:",
                       TextSize::kBody, kInkSoft, TextAnchor::MiddleLeft, true);
        // A list, so that a level without extra wear closes the gap its hidden row leaves.
        RectTransform* list = Style::Rect("Gains", w, {0.0f, 70.0f}, {kRow.x, 5.0f * kRow.y});
        // Five rows of 84 fill the list's 420 units exactly. Centred at y 70 it spans 280 down to
        // -140, between the lead line, which ends at 295, and the reset note, which starts at
        // -160. A sixth row would need these places changed.
        auto* layout = list->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
        layout->SetChildAlignment(TextAnchor::MiddleCenter);
        Engine::Transform* l = list->GetTransform();
        popup->PowerValue =
            GainRow(ui, l, "Power", std::string(Ids::kStat[0]), "Power", "wagon", kGain, true);
        popup->SpeedValue = GainRow(ui, l, "Speed", std::string(Ids::kStat[1]), "Speed", "mph", kGain, false);
        popup->DurabilityValue =
            GainRow(ui, l, "Durability", std::string(Ids::kStat[2]), "Durability", "", kGain, true);
        // The rows don't follow the order of kStat: cargo uses entry 4 and the wear below it entry
        // 3, so the index can't be taken from the row's position.
        popup->CargoValue = GainRow(ui, l, "Cargo", std::string(Ids::kStat[4]), "Cargo", "/min", kGain, false);
        popup->WearValue = GainRow(ui, l, "Wear", std::string(Ids::kStat[3]), "Wear (faster)", "/min",
                                   Interface::Palette::kDanger, true);

        Style::AddText(Style::Rect("Resets", w, {0.0f, -200.0f}, {860.0f, 80.0f}),
                       "The distance and the upgrades start again on the new level, and the train is fully "
                       "repaired.",
                       TextSize::kSmall, kInkSoft, TextAnchor::MiddleCenter)
            ->SetWrap(true);

        popup->ConfirmButton = ui.Key("ConfirmPowerUp", w, {0.0f, -340.0f}, {420.0f, 104.0f}, "Power up",
                                      Interface::KeyLook::Confirm);
        // A child of the key, so it is hidden together with it. On a key of 420 x 104 the mark
        // reaches 4 units past the right edge and 12 above the top.
        RectTransform* mark = Style::Rect("Attention", popup->ConfirmButton->GetTransform(), {190.0f, 40.0f},
                                          {48.0f, 48.0f});
        ui.AddImage(mark, "ui_attention_mark")->SetRaycastTarget(false);

        // Until the distance is covered: how far the train has come and how long it still needs.
        RectTransform* waiting = Style::Rect("Waiting", w, {0.0f, -330.0f}, {860.0f, 150.0f});
        // Spans y -255 to -405 and so covers the confirm key's place, -288 to -392. The component
        // gets the whole panel, so one switch hides the bar, icon and waiting text together.
        popup->WaitingPanel = waiting->GetGameObject();
        // Shifted 30 units right to leave room for the icon: the bar starts at x -320 and the icon
        // ends at -345.
        Interface::ProgressBar bar = ui.Bar("Distance", waiting->GetTransform(), {30.0f, 30.0f}, {700.0f, 54.0f},
                                            Interface::Palette::kDistanceFill);
        ui.AddImage(Style::Rect("DistanceIcon", waiting->GetTransform(), {-380.0f, 30.0f}, {70.0f, 70.0f}),
                    "icon_distance")
            ->SetRaycastTarget(false);
        popup->DistanceProgress = bar.Fill;
        popup->DistanceText = bar.Label;
        // Replaces the label size that Bar chose with the body size.
        popup->DistanceText->SetFontSize(TextSize::kBody);
        popup->WaitText = Style::AddText(Style::Rect("Wait", waiting->GetTransform(), {30.0f, -40.0f}, {760.0f, 50.0f}),
                                         "", TextSize::kBody, kInk, TextAnchor::MiddleCenter, true);
        // Starts hidden, so a fresh popup shows the confirm key until the component decides
        // otherwise.
        waiting->GetGameObject()->SetActive(false);
        return shell.Root;
    });
}

}  // namespace Content
