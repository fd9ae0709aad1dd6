/*
 * Assembles the game's interface in code: the heads-up display, the popup templates, the floating
 * message and the debug console's canvas. GameInterface::Build creates the canvas and an inactive
 * display, lets the helpers create the widgets and store pointers to them in the display's
 * behaviour, and wakes the display last. Popups are not created here but registered as templates,
 * whose functions build the objects under a given parent and return the root. The one tap action
 * wired here is the swap of the option switches; other buttons are handed to behaviours as
 * pointers.
 */
#include "content/interface/game_interface.h"

#include <array>
#include <string>

#include "content/art/tutorial_pictures.h"
#include "content/interface/interface_style.h"
#include "content/interface/power_up_popup_layout.h"
#include "content/interface/reward_popups_layout.h"
#include "content/interface/shop_layout.h"
#include "content/interface/stat_info_popup_layout.h"
#include "content/interface/train_popup_layout.h"
#include "content/interface/warehouse_layout.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/sprite/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/game_popups.h"
#include "game_ui/gem_confirmation_popup_behaviour.h"
#include "game_ui/item_reward_received_popup_behaviour.h"
#include "game_ui/interface_scale_behaviour.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/power_up_popup_behaviour.h"
#include "game_ui/stat_info_popup_behaviour.h"
#include "game_ui/materials_panel_behaviour.h"
#include "game_ui/offer_rarity_chances_popup_behaviour.h"
#include "game_ui/reward_received_popup_behaviour.h"
#include "game_ui/shop_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "game_ui/ui_game_canvas_behaviour.h"
#include "game_ui/warehouse_popup_behaviour.h"
#include "ui/helpers/floating_notification_text_behaviour.h"
#include "ui/popups/popup_parent_behaviour.h"

namespace Content {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Interface::Palette::kInk;
using Interface::Palette::kInkSoft;
using Interface::Palette::kLight;
using Interface::Style;
namespace TextSize = Interface::TextSize;
using Game::Presentation::UI::MaterialInfoListItemBehaviour;
using Game::Presentation::UI::UIGameCanvasBehaviour;

namespace {

// Gap between the edges of the display and the clusters in its corners.
constexpr float kMargin = 24.0f;
// Width of one slot in the materials strip. The line inside is 12 narrower, 160, which leaves the
// gap between neighbours.
constexpr float kLineWidth = 172.0f;

// One material line: icon and amount; the whole line is the tooltip key.
MaterialInfoListItemBehaviour* MaterialLine(const Style& ui, Engine::Transform* parent, glm::vec2 position,
                                            glm::vec2 size, glm::vec4 textColour) {
    RectTransform* line = Style::Rect("Material", parent, position, size);
    ui.AddImage(line, "ui_white", {1.0f, 1.0f, 1.0f, 0.0f});  // the line takes the tap
    auto* item = line->GetGameObject()->AddComponent<MaterialInfoListItemBehaviour>();
    // The icon is a square as tall as the line, and the amount takes what is left after a gap of
    // 6: a 160 x 60 line has a 60-wide icon, then text from 66 that is 94 wide.
    RectTransform* icon = Style::Anchored("Icon", line->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.0f},
                                          {size.y, size.y});
    item->MaterialIcon = ui.AddImage(icon, "missing");
    // Kept out of raycasts so that the line's own transparent image receives the tap here too.
    item->MaterialIcon->SetRaycastTarget(false);
    RectTransform* text = Style::Anchored("Amount", line->GetTransform(), {0.0f, 0.5f}, {size.y + 6.0f, 0.0f},
                                          {size.x - size.y - 6.0f, size.y});
    item->InfoText = Style::AddText(text, "0", TextSize::kBody, textColour, TextAnchor::MiddleLeft, true);
    item->TooltipButton = line->GetGameObject()->AddComponent<Engine::UI::Button>();
    // Taken from the same parameter as the text's starting colour, so the two cannot drift apart.
    item->DefaultColor = Engine::Color(textColour.r, textColour.g, textColour.b, textColour.a);
    return item;
}

// The strip hangs from the top left corner, so its vertical margin is negative. It is 6 * 172 + 28
// = 1060 wide; with the top keys' 400 and a margin at each side that takes 1508 of the 1540 that
// Build sets as the smallest canvas width. Wider slots therefore call for a wider minimum as well.
Game::Presentation::UI::MaterialsPanelBehaviour* BuildMaterials(const Style& ui, Engine::Transform* display) {
    RectTransform* strip = Style::Anchored("MaterialsPanel", display, {0.0f, 1.0f}, {kMargin, -kMargin},
                                           {6.0f * kLineWidth + 28.0f, 88.0f});
    ui.Panel(strip, true)->SetRaycastTarget(false);
    auto* panel = strip->GetGameObject()->AddComponent<Game::Presentation::UI::MaterialsPanelBehaviour>();
    std::array<MaterialInfoListItemBehaviour*, 6> lines{};
    for (size_t i = 0; i < lines.size(); ++i) {
        // Slot centres are measured from the middle of the strip: the first lies at -516 + 86 =
        // -430 and the last at 430.
        const float x = -3.0f * kLineWidth + kLineWidth * (static_cast<float>(i) + 0.5f);
        lines[i] = MaterialLine(ui, strip->GetTransform(), {x, 0.0f}, {kLineWidth - 12.0f, 60.0f}, kLight);
    }
    // The index decides the place, with wood leftmost and the gem rightmost, so reordering the
    // strip means changing just these assignments.
    panel->MaterialWood = lines[0];
    panel->MaterialCoal = lines[1];
    panel->MaterialSteel = lines[2];
    panel->MaterialOil = lines[3];
    panel->MaterialGoods = lines[4];
    panel->MaterialGem = lines[5];
    return panel;
}

// The mark ignores raycasts, so a tap on it goes to the key it decorates. It is left active and
// returned as an object, which leaves showing and hiding it to the behaviour that receives it.
Engine::GameObject* AttentionMark(const Style& ui, Engine::Transform* parent, glm::vec2 at) {
    RectTransform* mark = Style::Rect("Attention", parent, at, {44.0f, 44.0f});
    ui.AddImage(mark, "ui_attention_mark")->SetRaycastTarget(false);
    return mark->GetGameObject();
}

// A round key with a caption under it, for the corner clusters.
Engine::UI::Button* CornerKey(const Style& ui, Engine::Transform* parent, const std::string& name, glm::vec2 at,
                              const std::string& icon, const std::string& caption) {
    Engine::UI::Button* key = ui.IconKey(name, parent, at, 112.0f, icon);
    // On a dark strip of its own: the world behind may be bright snow or sky.
    RectTransform* label = Style::Rect("Caption", key->GetTransform(), {0.0f, -74.0f}, {150.0f, 34.0f});
    ui.Panel(label, true)->SetRaycastTarget(false);
    Engine::UI::Text* text = Style::AddText(Style::Stretch("Text", label->GetTransform()), caption, TextSize::kSmall,
                                            kLight, TextAnchor::MiddleCenter, true);
    // Done once the text exists, because its width has to be measured: a word 70 wide gets a strip
    // of 94, 12 spare on each side. The text is stretched over the strip and follows the new
    // width.
    label->SetSizeDelta({text->PreferredWidth() + 24.0f, 34.0f});  // as wide as its word
    return key;
}

// A boost chip: a ring that empties as the boost runs out, around the boost's round key.
Engine::UI::Button* BoostChip(const Style& ui, Engine::Transform* parent, const std::string& name, glm::vec2 at,
                              const std::string& icon, Engine::UI::Image*& fill) {
    RectTransform* chip = Style::Rect(name, parent, at, {104.0f, 104.0f});
    // The negative inset makes the ring larger than the chip, 104 + 2 * 6 = 116 across, while the
    // face below is inset to 96. A rim 10 wide stays visible between them.
    RectTransform* ring = Style::Stretch("Fill", chip->GetTransform(), -6.0f);
    // An output parameter: callers pass a field of the HUD behaviour, which then points at the
    // ring and can drive its fill amount.
    fill = ui.AddImage(ring, "ui_round_button", Interface::Palette::kBoostFill);
    fill->SetType(Engine::UI::Image::Type::Filled);
    fill->SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
    fill->SetFillAmount(1.0f);
    // Added after the ring, so that it covers the ring's middle and leaves the rim to show the
    // time.
    RectTransform* face = Style::Stretch("Face", chip->GetTransform(), 4.0f);
    ui.AddImage(face, "ui_round_button");
    ui.AddImage(Style::Stretch("Icon", face->GetTransform(), 14.0f), icon)->SetRaycastTarget(false);
    return chip->GetGameObject()->AddComponent<Engine::UI::Button>();
}

// Lays out the bottom left panel as two rows with the same columns: tooltip key at -340, bar at
// -30, action key at 320. Distance is at height 70 and durability at -52, each with its remaining
// text 48 below the bar. Move a column in one row and the other has to follow to stay aligned.
void BuildStatus(const Style& ui, Engine::Transform* display, UIGameCanvasBehaviour& hud) {
    RectTransform* panel =
        Style::Anchored("StatusPanel", display, {0.0f, 0.0f}, {kMargin, kMargin}, {820.0f, 264.0f});
    ui.Panel(panel, true);
    Engine::Transform* p = panel->GetTransform();

    hud.DistanceTooltipButton = ui.IconKey("DistanceTooltip", p, {-340.0f, 70.0f}, 88.0f, "icon_distance");
    Interface::ProgressBar distance = ui.Bar("DistanceProgress", p, {-30.0f, 70.0f}, {500.0f, 50.0f},
                                             Interface::Palette::kDistanceFill);
    // A bar comes back in parts. The behaviour keeps the fill and the label; the root is used here
    // for durability alone, where the lock hangs on it.
    hud.DistanceProgress = distance.Fill;
    hud.DistanceText = distance.Label;
    hud.DistanceText->SetFontSize(TextSize::kBody);
    hud.LevelUpButton = ui.IconKey("LevelUp", p, {320.0f, 70.0f}, 100.0f, "icon_level_up");
    // A child of the level-up key, placed toward its upper right, so it goes wherever the key
    // goes.
    hud.PowerUpNotify = AttentionMark(ui, hud.LevelUpButton->GetTransform(), {38.0f, 38.0f});
    RectTransform* distanceLeft = Style::Rect("DistanceRemaining", p, {-30.0f, 22.0f}, {500.0f, 34.0f});
    hud.DistanceRemainingText = Style::AddText(distanceLeft, "", TextSize::kSmall, kLight, TextAnchor::MiddleCenter);

    hud.DurabilityTooltipButton = ui.IconKey("DurabilityTooltip", p, {-340.0f, -52.0f}, 88.0f, "durability");
    Interface::ProgressBar durability = ui.Bar("DurabilityProgress", p, {-30.0f, -52.0f}, {500.0f, 50.0f},
                                               Interface::Palette::kDurabilityFill);
    hud.DurabilityProgress = durability.Fill;
    hud.DurabilityText = durability.Label;
    hud.DurabilityText->SetFontSize(TextSize::kBody);
    // Parented to the bar's root and not to the panel, so it stays centred on the bar if the row
    // moves.
    RectTransform* lock = Style::Rect("DurabilityLock", durability.Root->GetTransform(), {0.0f, 0.0f}, {40.0f, 40.0f});
    ui.AddImage(lock, "icon_lock")->SetRaycastTarget(false);
    hud.DurabilityLockIcon = lock->GetGameObject();
    hud.RepairButton = ui.IconKey("Repair", p, {320.0f, -52.0f}, 100.0f, "icon_repair");
    // The chip has the same centre as the repair key and is slightly larger, 104 against 100, so
    // it covers the key while it is active.
    hud.DurabilityBoostButton =
        BoostChip(ui, p, "DurabilityBoost", {320.0f, -52.0f}, "boost_repair_crew", hud.DurabilityBoostFill);
    RectTransform* durabilityLeft = Style::Rect("DurabilityRemaining", p, {-30.0f, -100.0f}, {500.0f, 34.0f});
    hud.DurabilityRemainingText =
        Style::AddText(durabilityLeft, "", TextSize::kSmall, kLight, TextAnchor::MiddleCenter);

    // The running boosts stand over the panel.
    RectTransform* chips = Style::Anchored("Boosts", display, {0.0f, 0.0f}, {kMargin, kMargin + 280.0f},
                                           {240.0f, 110.0f});
    // The chips' centres are 120 apart, which leaves 4 between their 116-wide rings. Their group
    // starts at 24 + 280 = 304, 16 above the top of the status panel at 24 + 264 = 288.
    hud.CargoBoostButton =
        BoostChip(ui, chips->GetTransform(), "CargoBoost", {-60.0f, 0.0f}, "boost_cargo_crew", hud.CargoBoostFill);
    hud.SpeedBoostButton =
        BoostChip(ui, chips->GetTransform(), "SpeedBoost", {60.0f, 0.0f}, "boost_navigator", hud.SpeedBoostFill);
}

// Places the keys in two groups anchored to the right-hand corners, so that they keep their
// distance from the edges on a canvas of any size. Each key's position is relative to its group,
// and moving a group carries its keys, captions and marks along.
void BuildCorners(const Style& ui, Engine::Transform* display, UIGameCanvasBehaviour& hud) {
    RectTransform* top = Style::Anchored("TopKeys", display, {1.0f, 1.0f}, {-kMargin, -kMargin}, {400.0f, 150.0f});
    Engine::Transform* t = top->GetTransform();
    hud.GemShopButton = CornerKey(ui, t, "GemShop", {-130.0f, 18.0f}, "gem_1", "Gems");
    hud.GemVideoRewardMark = AttentionMark(ui, hud.GemShopButton->GetTransform(), {40.0f, 40.0f});
    hud.ShopButton = CornerKey(ui, t, "Shop", {0.0f, 18.0f}, "icon_shop", "Shop");
    hud.OptionsButton = CornerKey(ui, t, "Options", {130.0f, 18.0f}, "icon_options", "Options");
    hud.ResetButton = ui.Key("Reset", display, {0.0f, 0.0f}, {200.0f, 60.0f}, "New game");
    // The key is created at the origin and then moved to the top right corner. With anchors and
    // pivot both at that corner, the position is the distance between the two corners: 32 in and
    // 202 down, which is 28 below the group of top keys that ends at 174.
    auto* reset = hud.ResetButton->GetGameObject()->GetComponent<RectTransform>();
    reset->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    reset->SetPivot({1.0f, 1.0f});
    reset->SetAnchoredPosition({-kMargin - 8.0f, -kMargin - 178.0f});
    // Relies on the key having a text among its children, since the result is used without a null
    // test.
    reset->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true)->SetFontSize(TextSize::kSmall);

    // The extra 30 makes room for the captions, which hang below the group. Its bottom edge is at
    // 54 and the key centres at 54 + 65 + 10 = 129, so a caption 74 lower and 34 high ends 38
    // above the edge of the display.
    RectTransform* bottom =
        Style::Anchored("BottomKeys", display, {1.0f, 0.0f}, {-kMargin, kMargin + 30.0f}, {400.0f, 130.0f});
    Engine::Transform* b = bottom->GetTransform();
    // The step between keys is 155 here against 130 in the top row, which leaves more room between
    // the captions.
    hud.TrainStatsButton = CornerKey(ui, b, "TrainStats", {-216.0f, 10.0f}, "icon_train", "Train");
    hud.BoostsButton = CornerKey(ui, b, "BoostList", {-61.0f, 10.0f}, "boost_navigator", "Boosts");
    hud.WarehouseButton = CornerKey(ui, b, "Warehouse", {94.0f, 10.0f}, "icon_warehouse", "Warehouse");
    RectTransform* badge = Style::Rect("BoostCount", hud.BoostsButton->GetTransform(), {40.0f, 40.0f}, {46.0f, 46.0f});
    ui.AddImage(badge, "ui_round_button", Interface::Palette::kDanger)->SetRaycastTarget(false);
    hud.BoostCountText =
        Style::AddText(Style::Stretch("Count", badge->GetTransform()), "", TextSize::kSmall, kLight,
                       TextAnchor::MiddleCenter, true);
    // The behaviour gets the whole badge besides its text, so the red disc can be hidden together
    // with the number.
    hud.BoostCountBadge = badge->GetGameObject();
}

// A switch: the key that turns the setting on is shown while it is off, and the reverse; a tap
// swaps the two at once.
void Switch(const Style& ui, Engine::Transform* parent, const std::string& name, const std::string& caption, float y,
            Engine::UI::Button*& on, Engine::UI::Button*& off) {
    RectTransform* label = Style::Rect(name + "Label", parent, {-150.0f, y}, {520.0f, 70.0f});
    Style::AddText(label, caption, TextSize::kBody, kInk, TextAnchor::MiddleLeft, true);
    // The words on the keys tell the present state and not what a tap will do: the key that turns
    // the setting on reads "Off" and looks disabled, because it is seen while the setting is off.
    on = ui.Key(name + "On", parent, {280.0f, y}, {200.0f, 76.0f}, "Off", Interface::KeyLook::Disabled);
    // Both keys sit on the same spot and leave this function active; which one shows first is not
    // decided here.
    off = ui.Key(name + "Off", parent, {280.0f, y}, {200.0f, 76.0f}, "On", Interface::KeyLook::Confirm);
    Engine::GameObject* onObject = on->GetGameObject();
    Engine::GameObject* offObject = off->GetGameObject();
    // The listeners hold copies of the two object pointers. Capturing on and off themselves would
    // tie them to references into the popup's fields. They swap the keys' visibility and nothing
    // else, so storing the setting is not their job.
    on->OnClick().AddPersistentListener([onObject, offObject] {
        onObject->SetActive(false);
        offObject->SetActive(true);
    });
    off->OnClick().AddPersistentListener([onObject, offObject] {
        offObject->SetActive(false);
        onObject->SetActive(true);
    });
}

// The style is captured by value, here and in the templates below, because the function is stored
// in the template while the Style it came from is a local of Build. A reference would dangle once
// Build returns.
Engine::Template OptionsTemplate(const Style& ui) {
    return Engine::Template("OptionsPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("OptionsPopup", parent, {1000.0f, 900.0f}, "Options");
        auto* popup = shell.Root->AddComponent<Game::Behaviour::UI::Popups::OptionsPopup::OptionsPopupBehaviour>();
        popup->CloseButtons.push_back(shell.Close);
        Engine::Transform* w = shell.Panel->GetTransform();
        // The switches step down by 100 from 300 to 0, and the interface size follows at -100. A
        // further setting needs a step of its own, with the rows below it moved down.
        Switch(ui, w, "Sound", "Sound effects", 300.0f, popup->SoundOn, popup->SoundOff);
        Switch(ui, w, "Music", "Music", 200.0f, popup->MusicOn, popup->MusicOff);
        Switch(ui, w, "GemConfirmation", "Confirm gem payments", 100.0f, popup->GemConfirmationOn,
               popup->GemConfirmationOff);
        Switch(ui, w, "ReducedMotion", "Reduced motion", 0.0f, popup->ReducedMotionOn, popup->ReducedMotionOff);
        RectTransform* scaleLabel = Style::Rect("ScaleLabel", w, {-150.0f, -100.0f}, {520.0f, 70.0f});
        Style::AddText(scaleLabel, "Interface size", TextSize::kBody, kInk, TextAnchor::MiddleLeft, true);
        // The two size keys stand 120 to either side of the value at 280, which is also the centre
        // of the switches' keys, so the column lines up.
        popup->ScaleDown = ui.Key("ScaleDown", w, {160.0f, -100.0f}, {84.0f, 76.0f}, "-");
        RectTransform* scaleText = Style::Rect("ScaleValue", w, {280.0f, -100.0f}, {140.0f, 70.0f});
        popup->ScaleText = Style::AddText(scaleText, "100 %", TextSize::kBody, kInk, TextAnchor::MiddleCenter, true);
        popup->ScaleUp = ui.Key("ScaleUp", w, {400.0f, -100.0f}, {84.0f, 76.0f}, "+");
        popup->Tutorial = ui.Key("Tutorial", w, {0.0f, -240.0f}, {420.0f, 86.0f}, "How to play",
                                 Interface::KeyLook::Confirm);
        // The developers' door: the game's name and version, which takes taps.
        RectTransform* debug = Style::Anchored("DebugButton", w, {0.0f, 0.0f}, {30.0f, 24.0f}, {260.0f, 48.0f});
        Style::AddText(debug, "Dozeline 1.0", TextSize::kSmall, kInkSoft, TextAnchor::MiddleLeft);
        // A fully transparent image stretched over the label gives taps the whole 260 x 48 area to
        // land on, with nothing extra to see.
        ui.AddImage(Style::Stretch("Hit", debug->GetTransform()), "ui_white", {1.0f, 1.0f, 1.0f, 0.0f});
        popup->DebugButton = debug->GetGameObject()->AddComponent<Engine::UI::Button>();
        return shell.Root;
    });
}

Engine::Template TutorialTemplate(const Style& ui) {
    return Engine::Template("TutorialPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("TutorialPopup", parent, {1160.0f, 940.0f}, "How to play");
        auto* popup = shell.Root->AddComponent<Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour>();
        popup->CloseButtons.push_back(shell.Close);
        Engine::Transform* w = shell.Panel->GetTransform();
        RectTransform* frame = Style::Rect("Frame", w, {0.0f, 70.0f}, {1000.0f, 625.0f});
        ui.AddImage(frame, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.35f});
        // The inset of 12.5 leaves a border of the dark frame around a picture of 975 x 600.
        popup->Screen = ui.AddImage(Style::Stretch("Screen", frame->GetTransform(), 12.5f), "tutorial_1");
        // The sprites are added in index order and the captions below are a fixed list of five, so
        // picture and caption belong together by position. Changing kCount means changing the
        // captions and the "1 / 5" starting text as well.
        for (int i = 0; i < TutorialPictures::kCount; ++i) {
            popup->ScreenSprites.push_back(ui.Sprite(TutorialPictures::SpriteId(i)));
        }
        popup->ScreenCaptions = {
            "Your train runs and earns materials even while you are away.",
            "Wear breaks the train down: tap the wrench to repair it.",
            "Spend materials to upgrade speed, durability and cargo.",
            "Buy new rolling stock and equip it in the warehouse.",
            "Boosts double income, speed or upkeep; a power-up raises the level.",
        };
        RectTransform* caption = Style::Rect("Caption", w, {0.0f, -300.0f}, {1000.0f, 80.0f});
        popup->CaptionText = Style::AddText(caption, "", TextSize::kBody, kInk, TextAnchor::MiddleCenter, true);
        popup->CaptionText->SetWrap(true);
        RectTransform* page = Style::Rect("Page", w, {0.0f, -392.0f}, {200.0f, 50.0f});
        popup->PageText = Style::AddText(page, "1 / 5", TextSize::kBody, kInkSoft, TextAnchor::MiddleCenter);
        popup->LeftButton = ui.Key("Previous", w, {-360.0f, -392.0f}, {240.0f, 80.0f}, "Back");
        popup->RightButton = ui.Key("Next", w, {360.0f, -392.0f}, {240.0f, 80.0f}, "Next", Interface::KeyLook::Confirm);
        // Takes exactly the place of the Next key and starts hidden, so that one can stand in for
        // the other without anything moving.
        popup->DoneButton = ui.Key("Done", w, {360.0f, -392.0f}, {240.0f, 80.0f}, "Let's go", Interface::KeyLook::Confirm);
        popup->DoneButton->GetGameObject()->SetActive(false);
        // Done counts as a close button too, so finishing the tutorial dismisses the popup the
        // same way as the shell's own close key.
        popup->CloseButtons.push_back(popup->DoneButton);
        return shell.Root;
    });
}

Engine::Template ConfirmResetTemplate(const Style& ui) {
    return Engine::Template("ConfirmResetPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("ConfirmResetPopup", parent, {960.0f, 520.0f}, "Start a new game?");
        auto* popup = shell.Root->AddComponent<Game::Behaviour::UI::Popups::ConfirmPopup::ConfirmResetPopupBehaviour>();
        Engine::Transform* w = shell.Panel->GetTransform();
        RectTransform* body = Style::Rect("Body", w, {0.0f, 40.0f}, {820.0f, 200.0f});
        Style::AddText(body,
                       "All progress will be lost: your train, its rolling stock, your materials and gems.\n"
                       "The current game is kept as a backup.",
                       TextSize::kBody, kInk, TextAnchor::MiddleCenter)
            ->SetWrap(true);
        // The highlighted Confirm look belongs to the key that keeps the game, not to the one
        // stored as ConfirmButton.
        Engine::UI::Button* cancel = ui.Key("Cancel", w, {-200.0f, -170.0f}, {320.0f, 90.0f}, "Keep playing",
                                            Interface::KeyLook::Confirm);
        popup->ConfirmButton = ui.Key("ConfirmReset", w, {200.0f, -170.0f}, {320.0f, 90.0f}, "Start over");
        // Red for the key that loses the game: the pale key's sprite takes the colour without darkening.
        auto* danger = popup->ConfirmButton->GetGameObject()->GetComponent<Engine::UI::Image>();
        danger->SetSprite(ui.Sprite("ui_button_disabled"));
        danger->SetColour(Interface::Palette::kDanger);
        // Two keys dismiss the popup without a reset. ConfirmButton stays out of this list and
        // reaches the behaviour through its own field, so that it is not mistaken for a cancel.
        popup->CloseButtons.push_back(shell.Close);
        popup->CloseButtons.push_back(cancel);
        return shell.Root;
    });
}

}  // namespace

// Makes a bare root canvas on the interface layer, without children. Build later fetches the
// InterfaceScaleBehaviour added here and uses it without a null test, so it has to remain part of
// the canvas.
Engine::GameObject* GameInterface::CreateCanvas(std::string_view name) {
    Engine::GameObject* canvas = Engine::GameObject::Create(std::string(name));
    canvas->SetLayer(Engine::GameObject::kUiLayer);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Engine::UI::Canvas>();
    canvas->AddComponent<Engine::UI::CanvasScaler>();
    canvas->AddComponent<Game::Presentation::UI::InterfaceScaleBehaviour>();
    return canvas;
}

void GameInterface::AddFloatingMessage(Engine::Transform* canvas) {
    const Style ui;
    RectTransform* root = Style::Anchored("FloatingMessage", canvas, {0.5f, 0.0f}, {0.0f, 330.0f}, {900.0f, 76.0f});
    ui.Panel(root, true)->SetRaycastTarget(false);
    auto* group = root->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Hidden by its alpha and not by deactivating the object, so the behaviour on it stays active
    // and can bring the message up.
    group->SetAlpha(0.0f);
    // Even at alpha 0 the panel lies over the display, and it must not swallow taps meant for what
    // is beneath.
    group->SetBlocksRaycasts(false);
    Engine::UI::Text* text = Style::AddText(Style::Stretch("Text", root->GetTransform(), 8.0f), "", TextSize::kBody,
                                            kLight, TextAnchor::MiddleCenter, true);
    auto* floating = root->GetGameObject()->AddComponent<FloatingNotificationTextBehaviour>();
    floating->CanvasGroupComponent = group;
    floating->TextComponent = text;
}

// Each call creates a new canvas and display, whereas the event system and the debug console are
// created only if none is found. The world is handed to the HUD behaviour unchecked, and the
// returned pointers refer to objects in the scene.
GameInterface::Objects GameInterface::Build(Engine::GameObject* world) {
    const Style ui;
    Engine::GameObject* canvasObject = CreateCanvas(kCanvas);
    Engine::Transform* canvas = canvasObject->GetTransform();
    // The corner clusters side by side with room between them: the stock strip and the top keys are
    // the widest row, the status panel and the boost chips the tallest column.
    canvasObject->GetComponent<Game::Presentation::UI::InterfaceScaleBehaviour>()->MinimumCanvas = {1540.0f, 640.0f};
    // One event system: a second would hand every tap out twice. The world's may not be enabled
    // yet (hooks wait until the scene is built), so look for the component itself.
    bool hasEventSystem = Engine::UI::EventSystem::Current() != nullptr;
    Engine::Scene* scene = canvasObject->GetScene();  // the scene being built
    // Without a scene the loop runs over an empty list, and the answer rests on
    // EventSystem::Current alone.
    for (Engine::GameObject* root : scene != nullptr ? scene->GetRootGameObjects() : std::vector<Engine::GameObject*>{}) {
        hasEventSystem = hasEventSystem || root->GetComponentInChildren<Engine::UI::EventSystem>(true) != nullptr;
    }
    if (!hasEventSystem) {
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    }


    // Renders a plain sky while a popup hides the world.
    Engine::GameObject* dummyCamera = Engine::GameObject::Create("DummyCamera");
    auto* camera = dummyCamera->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0.16f, 0.22f, 0.30f, 1.0f));
    // Off at first, so that it does not paint its plain colour in place of the world; the HUD
    // behaviour receives the pointer to switch it.
    dummyCamera->SetActive(false);

    RectTransform* displayRect = Style::Stretch(std::string(kDisplay), canvas);
    Engine::GameObject* displayObject = displayRect->GetGameObject();
    displayObject->SetActive(false);  // wakes once every reference is set
    auto* hud = displayObject->AddComponent<UIGameCanvasBehaviour>();
    hud->World = world;
    hud->DummyCamera = dummyCamera;
    // These three calls fill in the behaviour's widget pointers. A widget added to the behaviour
    // has to be set in one of them, before the display wakes below.
    hud->MaterialsPanel = BuildMaterials(ui, displayRect->GetTransform());
    BuildStatus(ui, displayRect->GetTransform(), *hud);
    BuildCorners(ui, displayRect->GetTransform(), *hud);

    // Created after the display, as a later child of the same canvas, so that popups lie over the
    // HUD.
    RectTransform* popups = Style::Stretch(std::string(kPopups), canvas);
    // Inactive while the templates are registered, so the popup parent wakes with its list
    // complete.
    popups->GetGameObject()->SetActive(false);
    auto* parent = popups->GetGameObject()->AddComponent<Corvane::PopupController::PopupParentBehaviour>();
    // The type given to AddTemplate is the behaviour that the template's function puts on the
    // popup's root, as in the three functions above. Keep the two in step when adding a popup.
    parent->AddTemplate<Game::Behaviour::UI::Popups::OptionsPopup::OptionsPopupBehaviour>(OptionsTemplate(ui));
    parent->AddTemplate<Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour>(TutorialTemplate(ui));
    parent->AddTemplate<Game::Behaviour::UI::Popups::ConfirmPopup::ConfirmResetPopupBehaviour>(
        ConfirmResetTemplate(ui));
    parent->AddTemplate<Game::Presentation::UI::Popups::WarehousePopup::WarehousePopupBehaviour>(
        WarehouseLayout::PopupTemplate(ui));
    parent->AddTemplate<Game::Behaviour::UI::Popups::TrainPopup::TrainPopupBehaviour>(TrainPopupLayout::PopupTemplate(ui));
    // Over the train popup: the power-up and the stat explanations.
    parent->AddTemplate<Game::Behaviour::UI::Popups::PowerUpPopup::PowerUpPopupBehaviour>(
        PowerUpPopupLayout::PopupTemplate(ui));
    parent->AddTemplate<Game::Behaviour::UI::Popups::StatInfoPopup::StatInfoPopupBehaviour>(
        StatInfoPopupLayout::PopupTemplate(ui));
    // The shop and the popups it opens over itself.
    parent->AddTemplate<Game::Presentation::UI::Popups::ShopPopup::ShopPopupBehaviour>(ShopLayout::PopupTemplate(ui));
    parent->AddTemplate<Game::Presentation::UI::Popups::ItemRewardReceivedPopup::ItemRewardReceivedPopupBehaviour>(
        RewardPopupsLayout::ItemRewardTemplate(ui));
    parent->AddTemplate<Game::Behaviour::UI::Popups::RewardReceivedPopup::RewardReceivedPopupBehaviour>(
        RewardPopupsLayout::RewardReceivedTemplate(ui));
    parent->AddTemplate<Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour::GemConfirmationPopupBehaviour>(
        RewardPopupsLayout::GemConfirmationTemplate(ui));
    parent->AddTemplate<Game::Behaviour::UI::Popups::OfferRarityChancesPopup::OfferRarityChancesPopupBehaviour>(
        RewardPopupsLayout::RarityChancesTemplate(ui));
    popups->GetGameObject()->SetActive(true);
    // Comes after the popups among the canvas's children, so a message can show over an open
    // popup.
    AddFloatingMessage(canvas);

    // The in-game debug console's canvas: empty until the developers' tools come; the options'
    // hidden key enables it.
    if (Engine::GameObject::FindWithTag(kDebugConsole) == nullptr) {
        Engine::GameObject* console = Engine::GameObject::Create(std::string(kDebugConsole));
        // The check above searches by tag, so this line is what keeps a second Build from adding
        // another console; the name alone would not do.
        console->SetTag(std::string(kDebugConsole));
        console->AddComponent<RectTransform>();
        // The canvas component is disabled and the object stays active, so enabling that one
        // component is enough to show the console.
        console->AddComponent<Engine::UI::Canvas>()->SetEnabled(false);
    }

    // Done after the popups, the message and the event system exist, so the display's startup can
    // rely on the rest of the interface.
    displayObject->SetActive(true);
    return Objects{canvasObject, hud};
}

}  // namespace Content
