/*
 * Builds the warehouse popup as a tree of UI objects and hands the parts that change at run time
 * to behaviour components through their public fields. PopupTemplate lays out the frame, then
 * builds the two equipped cards in place and stores templates for the tabs and the stored cards,
 * so those are made later, once per item. Both card kinds go through Card, which needs the panel
 * component to be on its object already, and then add their own lines from the VehicleParts
 * helpers. What is visible is decided by state machines and by active flags; the flags set here
 * leave the locomotive side showing and the wagon side hidden. Builders copy the style they are
 * given, so a template does not depend on the caller's object staying alive.
 */
#include "content/interface/warehouse_layout.h"

#include <string>

#include "content/interface/interface_style.h"
#include "engine/anim/animator.h"
#include "engine/anim/standard_ui_animations.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/materials_panel_behaviour.h"
#include "game_ui/warehouse_elements.h"
#include "game_ui/warehouse_popup_behaviour.h"
#include "ui/helpers/state_machine_component.h"
#include "ui/layout_animator/default_layout_element_animator.h"

namespace Content {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Interface::Palette::kInk;
using Interface::Palette::kInkSoft;
using Interface::Palette::kLight;
using Interface::Style;
namespace TextSize = Interface::TextSize;
namespace Warehouse = Game::Presentation::UI::Popups::WarehousePopup;
using Game::Presentation::UI::MaterialInfoListItemBehaviour;
using Game::Presentation::UI::Elements::DoubleTapButtonBehaviour;
using Game::Presentation::UI::Elements::TrainStatListItemBehaviour;
using VehicleParts::SmallLine;
using VehicleParts::StatLine;


namespace VehicleParts {

// Each call adds a component, so call it once per object. Card does this for every vehicle card
// and keeps the result in the card's Config. A new rarity needs its own line here as well as a
// colour in the style.
Game::Behaviour::UI::UIConfigBehaviour* RarityConfig(Engine::GameObject* object) {
    auto* config = object->AddComponent<Game::Behaviour::UI::UIConfigBehaviour>();
    config->CommonColor = Style::RarityColour(Game::Model::RarityType::Common);
    config->RareColor = Style::RarityColour(Game::Model::RarityType::Rare);
    config->UniqueColor = Style::RarityColour(Game::Model::RarityType::Unique);
    config->EpicColor = Style::RarityColour(Game::Model::RarityType::Epic);
    config->LegendaryColor = Style::RarityColour(Game::Model::RarityType::Legendary);
    return config;
}

// The returned item is the handle for filling the line: it starts with the "missing" sprite and an
// empty text. The text gets what is left after its 40-unit offset, so a width of 146 leaves 106
// for the amount and a width of 90 leaves 50. The width has to stay well above 40.
MaterialInfoListItemBehaviour* SmallLine(const Style& ui, Engine::Transform* parent, glm::vec2 at, float width) {
    RectTransform* line = Style::Rect("Line", parent, at, {width, 44.0f});
    auto* item = line->GetGameObject()->AddComponent<MaterialInfoListItemBehaviour>();
    item->MaterialIcon = ui.AddImage(Style::Anchored("Icon", line->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.0f},
                                                     {36.0f, 36.0f}),
                                     "missing");
    // Decoration takes no raycasts, so a tap on the picture goes to whatever lies behind it.
    item->MaterialIcon->SetRaycastTarget(false);
    item->InfoText = Style::AddText(Style::Anchored("Text", line->GetTransform(), {0.0f, 0.5f}, {40.0f, 0.0f},
                                                    {width - 40.0f, 44.0f}),
                                    "", 22.0f, kInk, TextAnchor::MiddleLeft, true);
    return item;
}

// A material over its amount, for the narrow cells of the income panels: the amount has the whole
// cell's width, so "1.2K/min" fits as well as "20/min".
MaterialInfoListItemBehaviour* StackedLine(const Style& ui, Engine::Transform* cell, glm::vec2 size) {
    // The line fills its cell from both ends: in a cell 84 high the icon takes 4 to 44 from the
    // top and the text 2 to 38 from the bottom, which leaves 8 - 6 = 2 units between them. A lower
    // cell would make them overlap.
    RectTransform* line = Style::Rect("Line", cell, {0.0f, 0.0f}, size);
    auto* item = line->GetGameObject()->AddComponent<MaterialInfoListItemBehaviour>();
    item->MaterialIcon =
        ui.AddImage(Style::Anchored("Icon", line->GetTransform(), {0.5f, 1.0f}, {0.0f, -4.0f}, {40.0f, 40.0f}),
                    "missing");
    item->MaterialIcon->SetRaycastTarget(false);
    item->InfoText = Style::AddText(
        Style::Anchored("Text", line->GetTransform(), {0.5f, 0.0f}, {0.0f, 2.0f}, {size.x - 4.0f, 36.0f}), "",
        22.0f, kLight, TextAnchor::MiddleCenter, true);
    return item;
}

// The value keeps a fixed 80 units at the right edge while the name takes up changes in width: at
// 200 wide the name gets 200 - 120 = 80. Widths of 120 or less would leave the name no room at
// all.
TrainStatListItemBehaviour* StatLine(const Style& ui, Engine::Transform* parent, glm::vec2 at, float width) {
    RectTransform* line = Style::Rect("Stat", parent, at, {width, 44.0f});
    auto* item = line->GetGameObject()->AddComponent<TrainStatListItemBehaviour>();
    item->Icon = ui.AddImage(Style::Anchored("Icon", line->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.0f},
                                             {44.0f, 44.0f}),
                             "missing");
    item->Icon->SetRaycastTarget(false);
    item->StatName = Style::AddText(Style::Anchored("Name", line->GetTransform(), {0.0f, 0.5f}, {50.0f, 0.0f},
                                                    {width - 120.0f, 44.0f}),
                                    "", TextSize::kSmall, kInkSoft, TextAnchor::MiddleLeft);
    item->StatValue = Style::AddText(Style::Anchored("Value", line->GetTransform(), {1.0f, 0.5f}, {0.0f, 0.0f},
                                                     {80.0f, 44.0f}),
                                     "", TextSize::kSmall, kInk, TextAnchor::MiddleRight, true);
    return item;
}

}  // namespace VehicleParts

namespace {

// Size of a stored card. Equipped cards have the same width but are 260 high, as the locomotive's
// bonus row needs the extra height.
constexpr glm::vec2 kCardSize{660.0f, 200.0f};
// The height must stay below the 104 units of the tab row, which itself sits in a strip 110 high.
constexpr glm::vec2 kTabSize{150.0f, 96.0f};

Engine::Color Tint(glm::vec4 c) { return Engine::Color(c.r, c.g, c.b, c.a); }


// What both card kinds share: panel, thumbnail, name with its rarity mark, the equip key and the
// two-tap scrap key, the "Equipped" label, and the state machine that switches between them.
struct CardParts {
    // The card's own rectangle, taken from the object that carries the panel component.
    RectTransform* Root = nullptr;
    Engine::GameObject* Identity = nullptr;  // hidden on an empty slot
    // Holds the equip and scrap keys together, so that one flag shows or hides both.
    Engine::GameObject* Keys = nullptr;
    // Sits in the same lower right corner as Keys, so the two must not be shown together; the
    // states see to that.
    Engine::GameObject* EquippedBadge = nullptr;
    Engine::GameObject* EmptyNote = nullptr;
    // The same component the card holds as EquippedStateMachine.
    StateMachineComponent* States = nullptr;
};

// Fills a card whose object already exists: the caller creates the rectangle, adds the concrete
// panel component and passes it in. The root is read back from that component, so its object must
// have a RectTransform. Only fields of the common base are set here; the caller adds the stat
// lines under the returned Identity, which makes them vanish together with the picture and name
// when the slot is empty.
CardParts Card(const Style& ui, Engine::Transform* parent, const std::string& name, Warehouse::InfoPanelBase& card,
               bool wide) {
    CardParts parts;
    parts.Root = card.GetGameObject()->GetComponent<RectTransform>();
    ui.Panel(parts.Root);
    Engine::Transform* r = parts.Root->GetTransform();
    (void)parent;
    (void)name;
    card.Config = VehicleParts::RarityConfig(card.GetGameObject());

    // Covers the whole card, so offsets of its children are the same as offsets from the card's
    // own edges.
    RectTransform* identity = Style::Stretch("Identity", r);
    parts.Identity = identity->GetGameObject();
    Engine::Transform* id = identity->GetTransform();
    // Wider than tall: the vehicles' pictures are twice as wide as they are high.
    RectTransform* thumb = Style::Anchored("Thumbnail", id, {0.0f, 0.5f}, {12.0f, 0.0f}, {160.0f, 120.0f});
    ui.AddImage(thumb, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.25f})->SetRaycastTarget(false);
    card.VehicleThumbnail = ui.AddImage(Style::Stretch("Picture", thumb->GetTransform(), 4.0f), "missing");
    card.VehicleThumbnail->SetRaycastTarget(false);
    // Pictures that do not match the frame's proportions are fitted inside it and not stretched.
    card.VehicleThumbnail->SetPreserveAspect(true);
    card.RarityMark = ui.AddImage(Style::Anchored("Rarity", id, {0.0f, 1.0f}, {180.0f, -14.0f}, {50.0f, 50.0f}),
                                  "rarity_common");
    card.RarityMark->SetRaycastTarget(false);
    card.VehicleNameText = Style::AddText(
        Style::Anchored("Name", id, {0.0f, 1.0f}, {238.0f, -14.0f}, {wide ? 400.0f : 406.0f, 50.0f}), "",
        TextSize::kBody, kInk, TextAnchor::MiddleLeft, true);
    // The lower bound for the name's font size; the name starts at the larger body size and has a
    // fixed width of about 400.
    card.NameMinFontSize = TextSize::kSmall;

    // The group is 130 high and both keys are 62: equip is centred at 32 and covers 1 to 63, scrap
    // is centred at -34 and covers -65 to -3. That leaves 4 units between them and just reaches
    // the group's lower edge.
    RectTransform* keys = Style::Anchored("Keys", r, {1.0f, 0.0f}, {-16.0f, 12.0f}, {150.0f, 130.0f});
    parts.Keys = keys->GetGameObject();
    card.EquipButton = ui.Key("Equip", keys->GetTransform(), {0.0f, 32.0f}, {150.0f, 62.0f}, "Equip",
                              Interface::KeyLook::Confirm);
    RectTransform* trash = Style::Rect("Scrap", keys->GetTransform(), {0.0f, -34.0f}, {150.0f, 62.0f});
    auto* trashImage = ui.AddImage(trash, "ui_button");
    auto* trashKey = trash->GetGameObject()->AddComponent<Engine::UI::Button>();
    // The two-tap behaviour sits on the same object as the image and the button and is handed
    // both, along with one sprite for each of its two looks and the label that asks for the second
    // tap.
    auto* scrap = trash->GetGameObject()->AddComponent<DoubleTapButtonBehaviour>();
    scrap->BackgroundImage = trashImage;
    scrap->ButtonComponent = trashKey;
    scrap->DefaultStateSprite = ui.Sprite("ui_button");
    scrap->ConfirmStateSprite = ui.Sprite("ui_button_disabled");
    Engine::UI::Text* scrapText = Style::AddText(Style::Stretch("Caption", trash->GetTransform(), 6.0f), "Scrap",
                                                 TextSize::kSmall, kLight, TextAnchor::MiddleCenter, true);
    scrap->ConfirmLabel = Style::AddText(Style::Rect("Confirm", trash->GetTransform(), {0.0f, 0.0f}, {150.0f, 62.0f}),
                                         "Sure?", TextSize::kSmall, Interface::Palette::kAccent,
                                         TextAnchor::MiddleCenter, true);
    scrapText->GetGameObject()->SetActive(true);
    card.TrashButon = scrap;

    RectTransform* badge = Style::Anchored("EquippedBadge", r, {1.0f, 0.0f}, {-16.0f, 16.0f}, {190.0f, 56.0f});
    ui.AddImage(badge, "ui_button_confirm")->SetRaycastTarget(false);
    Style::AddText(Style::Stretch("Caption", badge->GetTransform(), 4.0f), "Equipped", TextSize::kSmall, kLight,
                   TextAnchor::MiddleCenter, true);
    parts.EquippedBadge = badge->GetGameObject();

    RectTransform* empty = Style::Stretch("EmptyNote", r, 20.0f);
    Style::AddText(empty, "Empty slot: equip a wagon from the list", TextSize::kBody, kInkSoft,
                   TextAnchor::MiddleCenter, true)
        ->SetWrap(true);
    parts.EmptyNote = empty->GetGameObject();
    // The note covers the same area as the identity block, so it starts hidden; the "Empty" state
    // turns it on.
    parts.EmptyNote->SetActive(false);

    parts.States = card.GetGameObject()->AddComponent<StateMachineComponent>();
    card.EquippedStateMachine = parts.States;
    // Every state names all four switched objects, in one list or the other, so the result does
    // not depend on which state came before. An object added to one state must therefore be added
    // to all three, or it would keep whatever visibility the last state left it.
    StateMachineComponent::HierarchyState equipped;
    equipped.Name = "Equipped";
    equipped.ObjectsToEnable = {parts.Identity, parts.EquippedBadge};
    equipped.ObjectsToDisable = {parts.Keys, parts.EmptyNote};
    StateMachineComponent::HierarchyState unequipped;
    unequipped.Name = "Unequipped";
    unequipped.ObjectsToEnable = {parts.Identity, parts.Keys};
    unequipped.ObjectsToDisable = {parts.EquippedBadge, parts.EmptyNote};
    StateMachineComponent::HierarchyState emptyState;
    emptyState.Name = "Empty";
    emptyState.ObjectsToEnable = {parts.EmptyNote};
    emptyState.ObjectsToDisable = {parts.Identity, parts.Keys, parts.EquippedBadge};
    // The lists are assigned together once they are complete. No state is chosen here; that is
    // left to the users of the state machine.
    parts.States->MainStates = {equipped, unequipped, emptyState};
    return parts;
}

// The panel component goes on the root before Card runs, because Card finds the root through it.
// With equippedCard the card is higher and gets the bonus row; a stored card leaves Bonus as it
// was.
Warehouse::LocomotiveInfoPanelBehaviour* LocomotiveCard(const Style& ui, Engine::Transform* parent, glm::vec2 at,
                                                         bool equippedCard) {
    RectTransform* root = Style::Rect("LocomotiveCard", parent, at, equippedCard ? glm::vec2(660.0f, 260.0f) : kCardSize);
    auto* card = root->GetGameObject()->AddComponent<Warehouse::LocomotiveInfoPanelBehaviour>();
    CardParts parts = Card(ui, parent, "LocomotiveCard", *card, equippedCard);
    Engine::Transform* id = parts.Identity->GetTransform();
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows: the remainder picks the column and the whole-number division
        // the row. For i = 3 that is column 1, row 1, so x = 180 + 210 = 390 and y = -84 - 48 =
        // -132.
        const float x = 180.0f + static_cast<float>(i % 2) * 210.0f;
        const float y = -84.0f - static_cast<float>(i / 2) * 48.0f;
        RectTransform* slot = Style::Anchored("StatSlot", id, {0.0f, 1.0f}, {x, y}, {200.0f, 44.0f});
        card->Stats.push_back(StatLine(ui, slot->GetTransform(), {0.0f, 0.0f}, 200.0f));
    }
    // The row reaches from 190 to 234 units below the top edge, which fits a card 260 high but
    // would hang out of a stored card of 200. Across, the fifth slot starts at 180 + 4 * 92 = 548
    // and ends at 638, inside the width of 660.
    if (equippedCard) {
        for (int i = 0; i < 5; ++i) {
            RectTransform* slot = Style::Anchored("BonusSlot", id, {0.0f, 1.0f},
                                                  {180.0f + static_cast<float>(i) * 92.0f, -190.0f}, {90.0f, 44.0f});
            card->Bonus.push_back(SmallLine(ui, slot->GetTransform(), {0.0f, 0.0f}, 90.0f));
        }
    }
    return card;
}

Warehouse::WagonInfoPanelBehaviour* WagonCard(const Style& ui, Engine::Transform* parent, glm::vec2 at, bool equippedCard) {
    RectTransform* root = Style::Rect("WagonCard", parent, at, equippedCard ? glm::vec2(660.0f, 260.0f) : kCardSize);
    auto* card = root->GetGameObject()->AddComponent<Warehouse::WagonInfoPanelBehaviour>();
    CardParts parts = Card(ui, parent, "WagonCard", *card, equippedCard);
    Engine::Transform* id = parts.Identity->GetTransform();
    // Two columns, so that a third material stays clear of the keys on the right.
    for (int i = 0; i < 3; ++i) {
        // For i = 2 the slot goes to the second row of the first column: x = 180, y = -84 - 46 =
        // -130. The right column ends at 330 + 146 = 476, while the keys begin at 660 - 16 - 150 =
        // 494; wider slots would run under them.
        const glm::vec2 at{180.0f + static_cast<float>(i % 2) * 150.0f, -84.0f - static_cast<float>(i / 2) * 46.0f};
        RectTransform* slot = Style::Anchored("StatSlot", id, {0.0f, 1.0f}, at, {146.0f, 44.0f});
        card->Stats.push_back(SmallLine(ui, slot->GetTransform(), {0.0f, 0.0f}, 146.0f));
    }
    // Better or worse than what the selected slot holds, under the picture.
    RectTransform* better = Style::Anchored("ArrowBetter", id, {0.0f, 0.0f}, {14.0f, 2.0f}, {170.0f, 40.0f});
    ui.AddImage(Style::Anchored("Icon", better->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f}),
                "icon_level_up", {0.35f, 0.85f, 0.35f, 1.0f})
        ->SetRaycastTarget(false);
    Style::AddText(Style::Anchored("Text", better->GetTransform(), {0.0f, 0.5f}, {42.0f, 0.0f}, {128.0f, 40.0f}),
                   "Better", TextSize::kSmall, {0.15f, 0.55f, 0.2f, 1.0f}, TextAnchor::MiddleLeft, true);
    card->ArrowBetter = better->GetGameObject();
    RectTransform* worse = Style::Anchored("ArrowWorse", id, {0.0f, 0.0f}, {14.0f, 2.0f}, {170.0f, 40.0f});
    RectTransform* down = Style::Anchored("Icon", worse->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f});
    down->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    ui.AddImage(down, "icon_level_up", {0.9f, 0.35f, 0.3f, 1.0f})->SetRaycastTarget(false);
    Style::AddText(Style::Anchored("Text", worse->GetTransform(), {0.0f, 0.5f}, {42.0f, 0.0f}, {128.0f, 40.0f}),
                   "Worse", TextSize::kSmall, Interface::Palette::kDanger, TextAnchor::MiddleLeft, true);
    card->ArrowWorse = worse->GetGameObject();
    // Both marks occupy the same spot, so at most one may be active at a time. They start hidden,
    // and a wagon that is neither better nor worse can leave them so.
    better->GetGameObject()->SetActive(false);
    worse->GetGameObject()->SetActive(false);
    return card;
}

// Makes five equal cells, one per material. With toggles each cell also becomes a button that its
// line knows about; without them the line's filter fields are left alone, so code that uses them
// must allow for a panel without filters.
Game::Presentation::UI::IncomeMaterialsPanelBehaviour* IncomePanel(const Style& ui, Engine::Transform* parent,
                                                                   glm::vec2 at, bool toggles) {
    RectTransform* root = Style::Rect("Income", parent, at, {660.0f, 150.0f});
    ui.Panel(root, true)->SetRaycastTarget(false);
    Style::AddText(Style::Anchored("Title", root->GetTransform(), {0.5f, 1.0f}, {0.0f, -6.0f}, {640.0f, 40.0f}),
                   toggles ? "Income per minute - tap a material to filter" : "Income per minute",
                   TextSize::kSmall, kLight, TextAnchor::MiddleCenter, true);
    auto* panel = root->GetGameObject()->AddComponent<Game::Presentation::UI::IncomeMaterialsPanelBehaviour>();
    std::array<MaterialInfoListItemBehaviour*, 5> lines{};
    for (size_t i = 0; i < lines.size(); ++i) {
        // Cell centres run -264, -132, 0, 132, 264. At 126 wide the cells are 6 units apart, and
        // the row spans 2 * 264 + 126 = 654 of the panel's 660, so a sixth cell would need a new
        // spacing.
        const float x = -264.0f + 132.0f * static_cast<float>(i);
        RectTransform* cell = Style::Rect("Cell", root->GetTransform(), {x, -22.0f}, {126.0f, 84.0f});
        if (toggles) {
            // The filter's "on" look: the green of a switch that is on, under the light text; the
            // image's opacity shows or hides it.
            auto* frame = ui.AddImage(cell, "ui_button_confirm", {1.0f, 1.0f, 1.0f, 0.0f});
            auto* button = cell->GetGameObject()->AddComponent<Engine::UI::Button>();
            // The line is a child of the cell, so the icon and amount are drawn over the frame
            // when it becomes visible.
            lines[i] = VehicleParts::StackedLine(ui, cell->GetTransform(), {122.0f, 84.0f});
            lines[i]->FilterButton = button;
            lines[i]->FilterButtonImage = frame;
        } else {
            lines[i] = VehicleParts::StackedLine(ui, cell->GetTransform(), {122.0f, 84.0f});
        }
    }
    // The position in the row is tied to the material only here. The order matches the keys of the
    // popup's filter row, so change both together.
    panel->MaterialWood = lines[0];
    panel->MaterialCoal = lines[1];
    panel->MaterialSteel = lines[2];
    panel->MaterialOil = lines[3];
    panel->MaterialGoods = lines[4];
    return panel;
}

// One template serves both kinds of slot: each tab carries the locomotive picture as well as the
// wagon icon with its label, and its state machine shows one set or the other. The component's
// fields are filled before the builder returns, ahead of its wake-up hooks.
Engine::Template TabTemplate(const Style& ui) {
    return Engine::Template("WarehouseTab", [ui](Engine::Transform* parent) {
        Interface::Tab look = ui.MakeTab("WarehouseTab", parent, kTabSize, "");
        Engine::GameObject* object = look.Root->GetGameObject();
        auto* tab = object->AddComponent<Warehouse::WarehouseTabBehaviour>();
        tab->TabImage = look.Background;
        tab->ActiveTabSprite = ui.TabSprite(true);
        tab->InactiveTabSprite = ui.TabSprite(false);
        tab->TabButton = look.Button;
        // Moves the label right of centre to make room for the wagon icon, which takes 10 to 66
        // units from the tab's left edge. The locomotive picture stands alone and stays centred.
        look.Label->GetGameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({22.0f, 0.0f});
        look.Label->SetFontSize(TextSize::kBody);
        tab->TabText = look.Label;
        RectTransform* wagon = Style::Anchored("WagonIcon", look.Root->GetTransform(), {0.0f, 0.5f}, {10.0f, 0.0f},
                                               {56.0f, 56.0f});
        tab->WagonImage = ui.AddImage(wagon, "cargo");
        tab->WagonImage->SetRaycastTarget(false);
        RectTransform* loco = Style::Rect("LocomotiveIcon", look.Root->GetTransform(), {0.0f, 0.0f}, {80.0f, 80.0f});
        ui.AddImage(loco, "icon_train")->SetRaycastTarget(false);
        auto* states = object->AddComponent<StateMachineComponent>();
        // Both states name all three objects, so a tab can change kind in either direction without
        // leftovers.
        StateMachineComponent::HierarchyState locomotive;
        locomotive.Name = "Locomotive";
        locomotive.ObjectsToEnable = {loco->GetGameObject()};
        locomotive.ObjectsToDisable = {wagon->GetGameObject(), look.Label->GetGameObject()};
        StateMachineComponent::HierarchyState wagonState;
        wagonState.Name = "Wagon";
        wagonState.ObjectsToEnable = {wagon->GetGameObject(), look.Label->GetGameObject()};
        wagonState.ObjectsToDisable = {loco->GetGameObject()};
        states->MainStates = {locomotive, wagonState};
        tab->TypeStateMachine = states;
        return object;
    });
}

// A stored card fades in as it joins its list and out as it leaves: the list's standard entry
// animation on the card's own group.
Engine::GameObject* Animated(Engine::GameObject* card) {
    // Only the templates for stored cards call this; the equipped cards are built directly and get
    // no entry animation. The group lets the whole card fade as one, where otherwise each image
    // and text would need its own fade.
    card->AddComponent<Engine::UI::CanvasGroup>();
    card->AddComponent<Engine::Animator>()->SetController(Engine::StandardUiAnimations::ListItemController());
    card->AddComponent<Utils::LayoutAnimator::DefaultLayoutElementAnimator>();
    return card;
}

// The style is captured by value although it arrives as a reference, because the builder runs
// later, when the caller's style may be gone.
Engine::Template LocomotiveCardTemplate(const Style& ui) {
    return Engine::Template("LocomotiveCard", [ui](Engine::Transform* parent) {
        return Animated(LocomotiveCard(ui, parent, {0.0f, 0.0f}, false)->GetGameObject());
    });
}

Engine::Template WagonCardTemplate(const Style& ui) {
    return Engine::Template("WagonCard", [ui](Engine::Transform* parent) {
        return Animated(WagonCard(ui, parent, {0.0f, 0.0f}, false)->GetGameObject());
    });
}

// A vertical scrolling list of cards; returns the content the cards go under.
Engine::Transform* CardListView(const Style& ui, Engine::Transform* parent, const std::string& name, glm::vec2 at,
                                glm::vec2 size, Engine::GameObject*& view) {
    // Two results come back: the return value is the parent for new cards, and view is set to the
    // list's outermost object. Switch the list on and off through view, so that its background and
    // scrolling go with it.
    RectTransform* root = Style::Rect(name, parent, at, size);
    ui.AddImage(root, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.3f});
    auto* scroll = root->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    RectTransform* viewport = Style::Stretch("Viewport", root->GetTransform(), 10.0f);
    viewport->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    RectTransform* content = Style::Rect("Content", viewport->GetTransform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    // Anchored along the top edge with a top pivot, the content hangs from the top and extends
    // downwards as its height changes. With stretched anchors the size delta is relative to the
    // viewport, so a zero width means the full width: 700 - 2 * 10 = 680 in the popup, enough for
    // cards of 660.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto* layout = content->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout->SetSpacing(12.0f);
    layout->SetPadding({0.0f, 0.0f, 6.0f, 6.0f});
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    view = root->GetGameObject();
    return content->GetTransform();
}

}  // namespace

Engine::Template WarehouseLayout::PopupTemplate(const Style& ui) {
    return Engine::Template("WarehousePopup", [ui](Engine::Transform* parent) {
        // The frame has two levels: the behaviour goes on Root, which is also what the builder
        // returns, while all the contents below are placed under Panel, measured from its centre.
        Interface::PopupShell shell = ui.Popup("WarehousePopup", parent, {1560.0f, 960.0f}, "Warehouse");
        auto* popup = shell.Root->AddComponent<Warehouse::WarehousePopupBehaviour>();
        popup->CloseButtons.push_back(shell.Close);
        Engine::Transform* w = shell.Panel->GetTransform();

        // The slot strip: the last wagon slot on the left, the locomotive on the right.
        RectTransform* strip = Style::Rect("Tabs", w, {0.0f, 318.0f}, {1220.0f, 110.0f});
        auto* scroll = strip->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
        scroll->SetVertical(false);
        RectTransform* viewport = Style::Stretch("Viewport", strip->GetTransform());
        viewport->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
        // Fully transparent, but still a raycast target, so a drag that starts between or beside
        // the tabs can scroll the strip.
        ui.AddImage(viewport, "ui_white", {1.0f, 1.0f, 1.0f, 0.0f});
        RectTransform* tabs = Style::Rect("Content", viewport->GetTransform(), {0.0f, 0.0f}, {0.0f, 104.0f});
        // Anchor and pivot are both at the right edge, so the row grows to the left as tabs are
        // added, and the right end, where the locomotive is, stays in place.
        tabs->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        tabs->SetPivot({1.0f, 0.5f});
        auto* row = tabs->GetGameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        row->SetSpacing(10.0f);
        row->SetChildAlignment(TextAnchor::MiddleRight);
        scroll->SetViewport(viewport);
        scroll->SetContent(tabs);
        popup->ScrollRectComponent = scroll;
        popup->TabsParent = tabs->GetTransform();
        popup->TabTemplate = TabTemplate(ui);
        // The arrow keys stand outside the strip: their inner edges are at 680 - 45 = 635, and the
        // strip ends at 610.
        popup->LeftButton = ui.Key("Left", w, {-680.0f, 318.0f}, {90.0f, 90.0f}, "<");
        popup->RightButton = ui.Key("Right", w, {680.0f, 318.0f}, {90.0f, 90.0f}, ">");

        // The selected slot: its card and the income panel.
        RectTransform* left = Style::Rect("Selected", w, {-370.0f, -60.0f}, {680.0f, 620.0f});
        // Both equipped cards are built at the same place and live as long as the popup; changing
        // the kind of slot means switching their active flags, never rebuilding them.
        popup->EquippedLocomotive = LocomotiveCard(ui, left->GetTransform(), {0.0f, 170.0f}, true);
        popup->EquippedWagon = WagonCard(ui, left->GetTransform(), {0.0f, 170.0f}, true);
        // The income panel is a child of its card, so it appears and disappears with it. The card
        // reaches 130 below its centre and the panel's upper edge is at -230 + 75 = -155, which
        // leaves a gap of 25. Only the wagon's panel gets cells that can be tapped as filters.
        popup->LocomotiveIncomeInfoPanel =
            IncomePanel(ui, popup->EquippedLocomotive->GetTransform(), {0.0f, -230.0f}, false);
        popup->WagonIncomeInfoPanel = IncomePanel(ui, popup->EquippedWagon->GetTransform(), {0.0f, -230.0f}, true);
        popup->EquippedWagon->GetGameObject()->SetActive(false);

        // The stored items of the selected kind.
        RectTransform* listTitle = Style::Rect("StoredTitle", w, {370.0f, 236.0f}, {700.0f, 44.0f});
        Style::AddText(listTitle, "In store", TextSize::kBody, kInk, TextAnchor::MiddleLeft, true);
        // The last argument is filled by the call, so LocomotiveList and its parent are set
        // together. The wagon list takes the same rectangle, which is why one of the two must be
        // hidden.
        popup->LocomotiveListParent = CardListView(ui, w, "LocomotiveList", {370.0f, -130.0f}, {700.0f, 680.0f},
                                                   popup->LocomotiveList);
        popup->WagonListParent =
            CardListView(ui, w, "WagonList", {370.0f, -130.0f}, {700.0f, 680.0f}, popup->WagonList);
        popup->LocomotiveInfoPanelTemplate = LocomotiveCardTemplate(ui);
        popup->WagonInfoPanelTemplate = WagonCardTemplate(ui);
        // Must come after the wagon list's CardListView call, which is what sets this pointer.
        popup->WagonList->SetActive(false);
        // All notes share one position over the lists and start hidden, so at most one should be
        // shown. Wagons have two: one for an empty store, the other for when the chosen materials
        // leave nothing to list. Capturing by reference is fine here, as the helper is called only
        // while the builder runs.
        const auto emptyNote = [&](const std::string& name, const std::string& text) {
            RectTransform* note = Style::Rect(name, w, {370.0f, 80.0f}, {600.0f, 200.0f});
            Style::AddText(note, text, TextSize::kBody, kInkSoft, TextAnchor::MiddleCenter, true)->SetWrap(true);
            note->GetGameObject()->SetActive(false);
            return note->GetGameObject();
        };
        popup->LocomotiveListEmpty =
            emptyNote("NoLocomotives", "No locomotives in store. Crates from the shop bring new ones.");
        popup->WagonListEmpty = emptyNote("NoWagons", "No wagons in store. Crates from the shop bring new ones.");
        popup->WagonListFilteredEmpty =
            emptyNote("NoMatchingWagons", "No stored wagon carries the chosen materials.");

        // The filter row: a row of material keys that only hides again when the content switches.
        RectTransform* filters = Style::Rect("Filters", w, {0.0f, -440.0f}, {1200.0f, 80.0f});
        Engine::Transform* f = filters->GetTransform();
        // The six keys stand 200 apart and are 180 wide, so they reach from -590 to 590 in a row
        // of 1200. The popup holds each key in a field of its own.
        popup->ClearFiltersButton = ui.Key("ClearFilters", f, {-500.0f, 0.0f}, {180.0f, 70.0f}, "All");
        popup->WoodFilterButton = ui.Key("WoodFilter", f, {-300.0f, 0.0f}, {180.0f, 70.0f}, "Wood");
        popup->CoalFilterButton = ui.Key("CoalFilter", f, {-100.0f, 0.0f}, {180.0f, 70.0f}, "Coal");
        popup->SteelFilterButton = ui.Key("SteelFilter", f, {100.0f, 0.0f}, {180.0f, 70.0f}, "Steel");
        popup->OilFilterButton = ui.Key("OilFilter", f, {300.0f, 0.0f}, {180.0f, 70.0f}, "Oil");
        popup->GoodsFilterButton = ui.Key("GoodsFilter", f, {500.0f, 0.0f}, {180.0f, 70.0f}, "Goods");
        popup->Filters = filters->GetGameObject();
        popup->Filters->SetActive(false);
        (void)Tint;
        return shell.Root;
    });
}

}  // namespace Content
