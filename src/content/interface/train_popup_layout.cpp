/*
 * Builds the train popup: a page with three crew boosts and a page with the table of stats and
 * upgrades. PopupTemplate makes the shell and TrainPopupBehaviour first, then the helpers create
 * the parts and the results are stored in that behaviour, which is left to fill in the numbers.
 * Parts that change with the game's progress carry a StateMachineComponent whose named states list
 * what to show, hide and tint. The code here describes those states but does not enter one, so
 * their names and order form the agreement with whatever switches them.
 */
#include "content/interface/train_popup_layout.h"

#include <string>

#include "content/interface/interface_style.h"
#include "definitions/sprite_ids.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "ui/helpers/state_machine_component.h"

namespace Content {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Game::Behaviour::UI::Popups::TrainPopup::TrainPopupBehaviour;
using Game::Presentation::UI::MaterialInfoListItemBehaviour;
using Game::Presentation::UI::Elements::LongPressButtonBehaviour;
using Game::Presentation::UI::Elements::WindowTabBehaviour;
using Interface::Palette::kInk;
using Interface::Palette::kInkSoft;
using Interface::Palette::kLight;
using Interface::Style;
namespace TextSize = Interface::TextSize;
using State = StateMachineComponent::HierarchyState;

namespace {

constexpr glm::vec2 kWindow{1560.0f, 940.0f};
// The page runs from -420 to 280, and the tabs, 76 high at 332, end at 294. The gap of 14 depends
// on all of these numbers.
constexpr float kPageY = -70.0f;
constexpr glm::vec2 kPage{1480.0f, 700.0f};

// The tab strip under the title.
WindowTabBehaviour* TabKey(const Style& ui, Engine::Transform* parent, const std::string& name, float x,
                           const std::string& caption) {
    Interface::Tab look = ui.MakeTab(name, parent, {300.0f, 76.0f}, caption);
    // MakeTab gets no position, so the tab is placed here; the same y for both keeps the strip
    // level.
    look.Root->SetAnchoredPosition({x, 332.0f});
    auto* tab = look.Root->GetGameObject()->AddComponent<WindowTabBehaviour>();
    tab->TitleText = look.Label;
    tab->TabImage = look.Background;
    tab->TabButton = look.Button;
    tab->ActiveTabSprite = ui.Sprite("ui_tab_active");
    tab->InactiveTabSprite = ui.Sprite("ui_tab_inactive");
    return tab;
}

// The parts of a boost card that the popup has to reach later. These are plain pointers into the
// built hierarchy and own nothing, and Boost sets all three before it returns.
struct BoostCard {
    Engine::UI::Button* Key = nullptr;
    StateMachineComponent* States = nullptr;
    Engine::UI::Text* Time = nullptr;
};

// One crew boost: what it does, and either the video key, the time it still runs or the time until
// the crew can be called again.
BoostCard Boost(const Style& ui, Engine::Transform* page, float x, const std::string& name, const std::string& icon,
                const std::string& title, const std::string& text) {
    BoostCard card;
    RectTransform* rect = Style::Rect(name, page, {x, 0.0f}, {450.0f, 660.0f});
    ui.AddImage(rect, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.18f});
    Engine::Transform* r = rect->GetTransform();
    RectTransform* iconRect = Style::Rect("Icon", r, {0.0f, 190.0f}, {200.0f, 200.0f});
    ui.AddImage(iconRect, "ui_round_button");
    ui.AddImage(Style::Stretch("Picture", iconRect->GetTransform(), 32.0f), icon)->SetRaycastTarget(false);
    Style::AddText(Style::Rect("Name", r, {0.0f, 45.0f}, {420.0f, 60.0f}), title, TextSize::kTitle * 0.8f, kInk,
                   TextAnchor::MiddleCenter, true);
    Style::AddText(Style::Rect("About", r, {0.0f, -45.0f}, {400.0f, 110.0f}), text, TextSize::kBody, kInkSoft,
                   TextAnchor::MiddleCenter)
        ->SetWrap(true);

    // The leading spaces in the caption leave room for the video icon, which is laid over the
    // key's left side.
    card.Key = ui.Key("WatchVideo", r, {0.0f, -230.0f}, {340.0f, 100.0f}, "      Watch", Interface::KeyLook::Confirm);
    RectTransform* video = Style::Rect("VideoIcon", card.Key->GetTransform(), {-100.0f, 2.0f}, {64.0f, 64.0f});
    ui.AddImage(video, "icon_video")->SetRaycastTarget(false);

    // While the boost runs: a green strip with the time left; while it cools down: the wait.
    RectTransform* status = Style::Rect("Status", r, {0.0f, -230.0f}, {380.0f, 110.0f});
    // The background is kept in a variable because the active and waiting states each give it
    // their own colour.
    Engine::UI::Image* statusBack = ui.AddImage(status, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.9f});
    statusBack->SetRaycastTarget(false);
    // This one text serves both the time left and the time to wait, as the two are not shown
    // together. It starts empty.
    card.Time = Style::AddText(Style::Rect("Time", status->GetTransform(), {0.0f, -20.0f}, {360.0f, 50.0f}), "",
                               TextSize::kTitle * 0.8f, kLight, TextAnchor::MiddleCenter, true);

    // The component sits on the card, which none of its states switches off, and not on the key or
    // the strip, which they do.
    card.States = rect->GetGameObject()->AddComponent<StateMachineComponent>();
    State available;
    available.Name = "Available";
    // The key and the strip share the place at -230, so each state shows one and hides the other.
    available.ObjectsToEnable = {card.Key->GetGameObject()};
    available.ObjectsToDisable = {status->GetGameObject()};
    State active;
    active.Name = "Active";
    active.ObjectsToEnable = {status->GetGameObject()};
    active.ObjectsToDisable = {card.Key->GetGameObject()};
    active.GraphicsToColorize = {{Engine::Color(0.30f, 0.62f, 0.25f, 0.95f), {statusBack}}};
    State waiting;
    waiting.Name = "AvailableIn";
    waiting.ObjectsToEnable = {status->GetGameObject()};
    waiting.ObjectsToDisable = {card.Key->GetGameObject()};
    waiting.GraphicsToColorize = {{Engine::Color(0.32f, 0.30f, 0.30f, 0.85f), {statusBack}}};
    // The order counts: 0 is available, 1 active and 2 waiting, and the lines below reach the last
    // two by index. From here on the states in the component are the ones to change, as the local
    // ones have been copied.
    card.States->MainStates = {available, active, waiting};
    // The caption follows the state: the behaviour writes only the time.
    card.States->MainStates[1].ObjectsToEnable.push_back(
        Style::Rect("ActiveCaption", status->GetTransform(), {0.0f, 24.0f}, {360.0f, 40.0f})->GetGameObject());
    // Both captions lie at the same spot above the time, so each is listed only in the state it
    // belongs to. The available state needs neither, since they are children of the strip it
    // hides.
    card.States->MainStates[2].ObjectsToEnable.push_back(
        Style::Rect("WaitCaption", status->GetTransform(), {0.0f, 24.0f}, {360.0f, 40.0f})->GetGameObject());
    // Reads back the caption that was added last, so this has to come before anything else is
    // appended to either list.
    Engine::GameObject* activeCaption = card.States->MainStates[1].ObjectsToEnable.back().Get();
    Engine::GameObject* waitCaption = card.States->MainStates[2].ObjectsToEnable.back().Get();
    Style::AddText(activeCaption->GetComponent<RectTransform>(), "Active - ends in", TextSize::kSmall, kLight,
                   TextAnchor::MiddleCenter, true);
    Style::AddText(waitCaption->GetComponent<RectTransform>(), "Crew resting - again in", TextSize::kSmall, kLight,
                   TextAnchor::MiddleCenter, true);
    // Each state also hides the other's caption. Without this, going from active to waiting would
    // leave both texts on top of each other.
    card.States->MainStates[1].ObjectsToDisable.push_back(waitCaption);
    card.States->MainStates[2].ObjectsToDisable.push_back(activeCaption);
    return card;
}

// Column centres of the stats table.
namespace Column {
// The header and the rows take their x from these same values, so moving a column here moves its
// heading and its cells together. They are offsets from the middle of a row as wide as the page.
constexpr float kName = -560.0f;
constexpr float kBase = -300.0f;
constexpr float kStep = -150.0f;
constexpr float kTotal = 0.0f;
constexpr float kLevel = 150.0f;
constexpr float kPrices = 350.0f;
constexpr float kKey = 600.0f;
}  // namespace Column

// An empty value cell, centred on its column. The text is returned so that the popup can write the
// number into it later.
Engine::UI::Text* Cell(Engine::Transform* row, const std::string& name, float x, float width, bool bold = true,
                       glm::vec4 colour = kInk) {
    return Style::AddText(Style::Rect(name, row, {x, 0.0f}, {width, 60.0f}), "", TextSize::kBody, colour,
                          TextAnchor::MiddleCenter, bold);
}

// The parts of a table row that BuildStats passes on to the popup, plus the row's transform, under
// which the upgrade controls are added. The pointers own nothing.
struct StatRow {
    Engine::Transform* Row = nullptr;
    Engine::UI::Button* Info = nullptr;
    Engine::UI::Text* Base = nullptr;
    Engine::UI::Text* Step = nullptr;
    Engine::UI::Text* Total = nullptr;
    Engine::UI::Text* Level = nullptr;
};

StatRow Row(const Style& ui, Engine::Transform* page, float y, const std::string& name, const std::string& icon,
            const std::string& caption, bool shaded) {
    StatRow row;
    // A row is 104 high and the callers place rows 110 apart, which leaves 6 between them.
    RectTransform* rect = Style::Rect(name + "Row", page, {0.0f, y}, {kPage.x, 104.0f});
    // An unshaded row still gets an image, with an alpha of 0, so both kinds of row are built
    // alike.
    ui.AddImage(rect, "ui_white", shaded ? glm::vec4(0.45f, 0.33f, 0.20f, 0.10f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f))
        ->SetRaycastTarget(false);
    row.Row = rect->GetTransform();
    ui.AddImage(Style::Rect("Icon", row.Row, {-690.0f, 0.0f}, {68.0f, 68.0f}), icon)->SetRaycastTarget(false);
    // The caption is made at -560 and then moved to kName + 20 = -540, so the second position is
    // the one that counts. It is 180 wide and so starts at -630, clear of the icon, which ends at
    // -656.
    Style::AddText(Style::Rect("Name", row.Row, {-560.0f, 0.0f}, {180.0f, 60.0f}), caption, TextSize::kBody, kInk,
                   TextAnchor::MiddleLeft, true)
        ->GetGameObject()
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({Column::kName + 20.0f, 0.0f});
    row.Info = ui.IconKey("Info", row.Row, {-430.0f, 0.0f}, 56.0f, "icon_info");
    row.Base = Cell(row.Row, "Base", Column::kBase, 160.0f, false, kInkSoft);
    // Darkens the colour to 80% while the added 0.2 makes up for the alpha that is scaled along
    // with it: a fill alpha of 1 becomes 0.8 + 0.2 = 1.
    row.Step = Cell(row.Row, "Step", Column::kStep, 130.0f, true, Interface::Palette::kDurabilityFill * 0.8f +
                                                                     glm::vec4(0.0f, 0.0f, 0.0f, 0.2f));
    row.Total = Cell(row.Row, "Total", Column::kTotal, 170.0f, true);
    row.Level = Cell(row.Row, "Level", Column::kLevel, 130.0f, false, kInkSoft);
    return row;
}

// One material of an upgrade's price, narrower than a full line so that two fit side by side. The
// icon takes 52 of the 150 and the gap 4, which leaves 94 for the amount.
MaterialInfoListItemBehaviour* PriceLine(const Style& ui, Engine::Transform* parent, float x) {
    const glm::vec2 size{150.0f, 52.0f};
    RectTransform* line = Style::Rect("Price", parent, {x, 0.0f}, size);
    auto* item = line->GetGameObject()->AddComponent<MaterialInfoListItemBehaviour>();
    RectTransform* icon = Style::Anchored("Icon", line->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {size.y, size.y});
    // This picture and the "0" stand in the line until the item receives a real material and
    // amount.
    item->MaterialIcon = ui.AddImage(icon, "missing");
    item->MaterialIcon->SetRaycastTarget(false);
    RectTransform* text = Style::Anchored("Amount", line->GetTransform(), {0.0f, 0.5f}, {size.y + 4.0f, 0.0f},
                                          {size.x - size.y - 4.0f, size.y});
    item->InfoText = Style::AddText(text, "0", TextSize::kSmall, kInk, TextAnchor::MiddleLeft, true);
    item->CheckForMaterialsAmount = true;
    item->DefaultColor = Engine::Color(kInk.r, kInk.g, kInk.b, kInk.a);
    return item;
}

// An upgrade: its two prices and the key (which knows when it is held); at the maximum a plain mark.
Engine::UI::Button* UpgradeKey(const Style& ui, Engine::Transform* row, const std::string& name,
                               TrainPopupBehaviour::Prices& prices) {
    // The holder has the row's size and centre, so the column offsets hold inside it as they do in
    // the row. It also carries the states, and therefore has to stay enabled while its children
    // are switched.
    RectTransform* holder = Style::Rect(name + "Upgrade", row, {0.0f, 0.0f}, {kPage.x, 104.0f});
    RectTransform* priceRect = Style::Rect("Prices", holder->GetTransform(), {Column::kPrices, 0.0f}, {320.0f, 60.0f});
    // Two lines, 80 to either side of the column's centre: 150 wide each, they leave 10 between
    // them. They are written to the caller's prices, so each upgrade must pass its own.
    prices.Item[0] = PriceLine(ui, priceRect->GetTransform(), -80.0f);
    prices.Item[1] = PriceLine(ui, priceRect->GetTransform(), 80.0f);
    Engine::UI::Button* key = ui.Key(name, holder->GetTransform(), {Column::kKey, 0.0f}, {220.0f, 84.0f}, "Upgrade",
                                     Interface::KeyLook::Confirm);
    // Added to the same object as the button, so that holding the key can be told apart from a
    // single tap.
    key->GetGameObject()->AddComponent<LongPressButtonBehaviour>();
    // Centred at 350 + 125 = 475 and 460 wide, the mark runs from 245 to 705 and so covers the
    // place of both the prices and the key.
    RectTransform* maxed = Style::Rect("MaxedOut", holder->GetTransform(), {Column::kPrices + 125.0f, 0.0f},
                                       {460.0f, 70.0f});
    ui.AddImage(maxed, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.55f})->SetRaycastTarget(false);
    Style::AddText(Style::Stretch("Caption", maxed->GetTransform()), "Fully upgraded for this level", TextSize::kSmall,
                   kLight, TextAnchor::MiddleCenter, true);
    // Hidden from the start, so that before a state is entered the row shows its prices and key
    // without the mark lying over them.
    maxed->GetGameObject()->SetActive(false);

    auto* states = holder->GetGameObject()->AddComponent<StateMachineComponent>();
    State available;
    available.Name = "Available";
    available.ObjectsToEnable = {key->GetGameObject(), priceRect->GetGameObject()};
    available.ObjectsToDisable = {maxed->GetGameObject()};
    State top;
    top.Name = "MaxedOut";
    top.ObjectsToEnable = {maxed->GetGameObject()};
    top.ObjectsToDisable = {key->GetGameObject(), priceRect->GetGameObject()};
    // Available is 0 and MaxedOut is 1. The two states list the same three objects the opposite
    // way round, so going either way leaves nothing behind; a new part of the row has to be added
    // to both.
    states->MainStates = {available, top};
    return key;
}

// The power-up key: bright with its mark once the distance is covered, greyed before, gone at the top.
void PowerUpKey(const Style& ui, Engine::Transform* row, TrainPopupBehaviour& popup) {
    // Like the holder in UpgradeKey, this spans the row and is the object that stays enabled while
    // the states switch its children.
    RectTransform* holder = Style::Rect("PowerUp", row, {0.0f, 0.0f}, {kPage.x, 104.0f});
    Engine::UI::Button* key = ui.Key("PowerUpKey", holder->GetTransform(), {Column::kKey, 0.0f}, {220.0f, 84.0f},
                                     "Power up", Interface::KeyLook::Confirm);
    popup.ResetProgressButton = key;
    // The popup receives the key's background image and both sprites, because the states below set
    // only the visibility of parts and the caption's colour.
    popup.ResetProgressButtonBackground = key->GetGameObject()->GetComponent<Engine::UI::Image>();
    popup.ResetProgressButtonAvailable = ui.Sprite("ui_button_confirm");
    popup.ResetProgressButtonNotAvailable = ui.Sprite("ui_button_disabled");
    RectTransform* mark = Style::Rect("Attention", key->GetTransform(), {100.0f, 36.0f}, {44.0f, 44.0f});
    ui.AddImage(mark, "ui_attention_mark")->SetRaycastTarget(false);
    // The note, the ready text and the top level mark share the space of the price column, so no
    // state shows more than one of them.
    RectTransform* note = Style::Rect("Note", holder->GetTransform(), {Column::kPrices + 10.0f, 0.0f}, {230.0f, 80.0f});
    Engine::UI::Text* noteText = Style::AddText(note, "", TextSize::kSmall, kInkSoft, TextAnchor::MiddleCenter, true);
    noteText->SetWrap(true);
    RectTransform* ready = Style::Rect("Ready", holder->GetTransform(), {Column::kPrices, 0.0f}, {320.0f, 70.0f});
    Style::AddText(ready, "Ready to power up!", TextSize::kBody, {0.30f, 0.62f, 0.25f, 1.0f}, TextAnchor::MiddleCenter,
                   true);
    RectTransform* top = Style::Rect("TopLevel", holder->GetTransform(), {Column::kPrices + 125.0f, 0.0f},
                                     {460.0f, 70.0f});
    ui.AddImage(top, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.55f})->SetRaycastTarget(false);
    Style::AddText(Style::Stretch("Caption", top->GetTransform()), "Top level reached", TextSize::kSmall, kLight,
                   TextAnchor::MiddleCenter, true);
    noteText->SetText("Cover the distance first");

    auto* states = holder->GetGameObject()->AddComponent<StateMachineComponent>();
    State possible;
    possible.Name = "ResetPossible";
    // The key is shown both when powering up is possible and when it is not. What tells the two
    // apart is the attention mark, the text beside the key and the caption's colour.
    possible.ObjectsToEnable = {key->GetGameObject(), mark->GetGameObject(), ready->GetGameObject()};
    possible.ObjectsToDisable = {note->GetGameObject(), top->GetGameObject()};
    State notPossible;
    notPossible.Name = "ResetNotPossible";
    notPossible.ObjectsToEnable = {key->GetGameObject(), note->GetGameObject()};
    notPossible.ObjectsToDisable = {mark->GetGameObject(), ready->GetGameObject(), top->GetGameObject()};
    State maxed;
    maxed.Name = "MaxedOut";
    maxed.ObjectsToEnable = {top->GetGameObject()};
    // The attention mark is not listed, as it is a child of the key and goes with it.
    maxed.ObjectsToDisable = {key->GetGameObject(), note->GetGameObject(), ready->GetGameObject()};
    // The grey key's caption in ink, so that it still reads on the lighter key.
    auto* caption = key->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true);
    // The tints have to be set before the states are put into the component, since the list takes
    // copies; a later change to these local states would have no effect.
    possible.GraphicsToColorize = {{Engine::Color(kLight.r, kLight.g, kLight.b, 1.0f), {caption}}};
    notPossible.GraphicsToColorize = {{Engine::Color(kInkSoft.r, kInkSoft.g, kInkSoft.b, 1.0f), {caption}}};
    states->MainStates = {possible, notPossible, maxed};
}

// Fills the stats page from top to bottom: header, five rows, then the controls at the right end
// of each row. The rows come before the controls, which are placed under a row's transform.
void BuildStats(const Style& ui, Engine::Transform* page, TrainPopupBehaviour& popup) {
    namespace Ids = Game::Model::SpriteIds;
    RectTransform* header = Style::Rect("Header", page, {0.0f, 300.0f}, {kPage.x, 60.0f});
    // Makes one heading, with its text also used as the object's name. The icon and name columns
    // have no heading.
    const auto head = [&](const std::string& text, float x, float width) {
        Style::AddText(Style::Rect(text, header->GetTransform(), {x, 0.0f}, {width, 50.0f}), text, TextSize::kSmall,
                       kInkSoft, TextAnchor::MiddleCenter, true);
    };
    head("Base", Column::kBase, 160.0f);
    head("Per upgrade", Column::kStep, 150.0f);
    head("Total", Column::kTotal, 170.0f);
    head("Level", Column::kLevel, 130.0f);
    head("Price", Column::kPrices, 300.0f);

    // Rows go down in steps of 110 from 200 to -240, and every other one is shaded.
    StatRow power = Row(ui, page, 200.0f, "Power", std::string(Ids::kStat[0]), "Power", true);
    StatRow speed = Row(ui, page, 90.0f, "Speed", std::string(Ids::kStat[1]), "Speed", false);
    StatRow durability = Row(ui, page, -20.0f, "Durability", std::string(Ids::kStat[2]), "Durability", true);
    // The icon index does not follow the order of the rows: cargo takes 4 and wear takes 3.
    StatRow cargo = Row(ui, page, -130.0f, "Cargo", std::string(Ids::kStat[4]), "Cargo", false);
    StatRow wear = Row(ui, page, -240.0f, "Wear", std::string(Ids::kStat[3]), "Wear", true);

    popup.PowerValue = power.Base;
    popup.PowerUpgradeValue = power.Step;
    popup.TotalPowerValue = power.Total;
    popup.PowerLevel = power.Level;
    popup.InfoPowerButton = power.Info;
    popup.SpeedValue = speed.Base;
    popup.SpeedUpgradeValue = speed.Step;
    popup.TotalSpeedValue = speed.Total;
    popup.SpeedLevel = speed.Level;
    popup.InfoSpeedButton = speed.Info;
    popup.DurabilityValue = durability.Base;
    popup.DurabilityUpgradeValue = durability.Step;
    popup.TotalDurabilityValue = durability.Total;
    popup.DurabilityLevel = durability.Level;
    popup.InfoDurabilityButton = durability.Info;
    popup.CargoValue = cargo.Base;
    popup.CargoUpgradeValue = cargo.Step;
    popup.TotalCargoValue = cargo.Total;
    popup.CargoLevel = cargo.Level;
    popup.InfoCargoButton = cargo.Info;
    // Wear hands over only its base, total and info key. Its step and level cells are not passed
    // on and stay blank.
    popup.WearValue = wear.Base;
    popup.TotalWearValue = wear.Total;
    popup.InfoWearButton = wear.Info;
    // Wear has no upgrade of its own: what lowers it is the rolling stock.
    Style::AddText(Style::Rect("WearNote", wear.Row, {Column::kPrices + 125.0f, 0.0f}, {460.0f, 60.0f}),
                   "Lower wear with better rolling stock", TextSize::kSmall, kInkSoft, TextAnchor::MiddleCenter);

    // Power has no prices and gets the power-up key instead, while speed, durability and cargo
    // each get an upgrade key with their own price slots. Wear has just the note above.
    PowerUpKey(ui, power.Row, popup);
    popup.UpgradeSpeedButton = UpgradeKey(ui, speed.Row, "UpgradeSpeed", popup.SpeedPrices);
    popup.UpgradeDurabilityButton = UpgradeKey(ui, durability.Row, "UpgradeDurability", popup.DurabilityPrices);
    popup.UpgradeCargoButton = UpgradeKey(ui, cargo.Row, "UpgradeCargo", popup.CargoPrices);
}

}  // namespace

Engine::Template TrainPopupLayout::PopupTemplate(const Style& ui) {
    // The style is captured by copy, so the builder still has it if it runs after this function
    // has returned.
    return Engine::Template("TrainPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("TrainPopup", parent, kWindow, "Driver Level 1");
        auto* popup = shell.Root->AddComponent<TrainPopupBehaviour>();
        popup->CloseButtons.push_back(shell.Close);
        // The shell's title is kept by the popup, so "Driver Level 1" is only the text it starts
        // with.
        popup->Title = shell.Title;
        Engine::Transform* w = shell.Panel->GetTransform();
        // Slot 0 is for the boosts and slot 1 for the stats, matching the order of the pages given
        // to TwoPages.
        popup->Tabs[0] = TabKey(ui, w, "BoostsTab", -160.0f, "Boosts");
        popup->Tabs[1] = TabKey(ui, w, "StatsTab", 160.0f, "Stats");

        RectTransform* boosts = Style::Rect("BoostsPage", w, {0.0f, kPageY}, kPage);
        RectTransform* stats = Style::Rect("StatsPage", w, {0.0f, kPageY}, kPage);
        Engine::Transform* b = boosts->GetTransform();
        // Three cards 490 apart and 450 wide leave 40 between them, and the outer edges at 715
        // stay within the page's half width of 740.
        BoostCard repair = Boost(ui, b, -490.0f, "RepairCrew", "boost_repair_crew", "Repair Crew",
                                 "Repairs the train and stops all wear for 30 minutes.");
        BoostCard cargo = Boost(ui, b, 0.0f, "CargoCrew", "boost_cargo_crew", "Cargo Crew",
                                "Doubles the materials the train earns for 30 minutes.");
        BoostCard navigator = Boost(ui, b, 490.0f, "Navigator", "boost_navigator", "Navigator",
                                    "Doubles the train's speed for 30 minutes.");
        // The popup's names differ from those on the cards: the repair crew fills the maintenance
        // slots and the navigator the speed slots. Key, states and time of a card must go to the
        // same boost.
        popup->MaintenanceBoostButton = repair.Key;
        popup->MaintenanceBoostStateMachineComponent = repair.States;
        popup->MaintenanceBoostTimeText = repair.Time;
        popup->CargoBoostButton = cargo.Key;
        popup->CargoBoostStateMachineComponent = cargo.States;
        popup->CargoBoostTimeText = cargo.Time;
        popup->SpeedBoostButton = navigator.Key;
        popup->SpeedBoostStateMachineComponent = navigator.States;
        popup->SpeedBoostTimeText = navigator.Time;
        // Both times are shown by the same text, so its colour cannot be fixed in the layout; the
        // popup gets one colour for the active time and one for the wait.
        popup->ActiveTimeTextColor = kLight;
        popup->WaitTimeTextColor = {0.98f, 0.86f, 0.60f, 1.0f};
        BuildStats(ui, stats->GetTransform(), *popup);

        // Each of the popup's states is followed by the page it stands for. The pages share one
        // place and size, so they rely on this pairing to be shown one at a time.
        popup->TypeStateMachine = Style::TwoPages(shell.Panel->GetGameObject(), popup->BoostsStackState,
                                                  boosts->GetGameObject(), popup->StatsState,
                                                  stats->GetGameObject());
        return shell.Root;
    });
}

}  // namespace Content
