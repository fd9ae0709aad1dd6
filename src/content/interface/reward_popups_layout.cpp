/*
 * Lays out four popups: a won vehicle, a plain reward, the question before paying with gems, and
 * the rarity chances of a pack. Each template builds a shell, puts the popup's component on its
 * root, and passes the parts that change at runtime to that component's fields; nothing here fills
 * in real values. The vehicle popup is split into three helpers that write into the same
 * component: showcase on the left, details on the right, keys below. Keys that merely dismiss a
 * popup go into CloseButtons, while those that decide something have a field of their own.
 */
#include "content/interface/reward_popups_layout.h"

#include <string>

#include "asset_manager/asset_manager.h"
#include "content/audio/audio_clip_names.h"
#include "content/interface/interface_style.h"
#include "content/interface/warehouse_layout.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game_ui/gem_confirmation_popup_behaviour.h"
#include "game_ui/item_reward_received_popup_behaviour.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/offer_rarity_chances_popup_behaviour.h"
#include "game_ui/reward_flourish_behaviour.h"
#include "game_ui/reward_received_popup_behaviour.h"
#include "game_ui/warehouse_elements.h"

namespace Content {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Game::Model::RarityType;
using Interface::Palette::kInk;
using Interface::Palette::kInkSoft;
using Interface::Palette::kLight;
using Interface::Style;
namespace TextSize = Interface::TextSize;
using ItemReward = Game::Presentation::UI::Popups::ItemRewardReceivedPopup::ItemRewardReceivedPopupBehaviour;
using RewardReceived = Game::Behaviour::UI::Popups::RewardReceivedPopup::RewardReceivedPopupBehaviour;
using GemConfirmation = Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour::GemConfirmationPopupBehaviour;
using RarityChances = Game::Behaviour::UI::Popups::OfferRarityChancesPopup::OfferRarityChancesPopupBehaviour;
using Game::Presentation::UI::Elements::DoubleTapButtonBehaviour;
using Game::Presentation::UI::Elements::RewardFlourishBehaviour;

namespace {

// The number of sparkle images made up front for each popup; the flourish gets them as a fixed set
// to reuse.
constexpr int kSparkles = 18;
// Centre of the picture in the window, left of the details, whose column starts at x 320 - 290 =
// 30.
constexpr glm::vec2 kPictureAt{-330.0f, -20.0f};

// The picture in its rarity frame, behind it the glow and rays, over it the sparkles.
void BuildShowcase(const Style& ui, Engine::Transform* window, ItemReward& popup) {
    // A rectangle without size that serves as an origin: the rays, glow, frame and sparkles are
    // placed from its centre, so moving kPictureAt moves the whole showcase. The order they are
    // added in is their drawing order, so the frame has to come after the glow and before the
    // sparkles.
    RectTransform* root = Style::Rect("Flourish", window, kPictureAt, {0.0f, 0.0f});
    Engine::Transform* r = root->GetTransform();
    auto* flourish = root->GetGameObject()->AddComponent<RewardFlourishBehaviour>();
    flourish->Rays = ui.AddImage(Style::Rect("Rays", r, {0.0f, 0.0f}, {760.0f, 760.0f}), "fx_rays");
    flourish->Rays->SetRaycastTarget(false);
    flourish->Glow = ui.AddImage(Style::Rect("Glow", r, {0.0f, 0.0f}, {560.0f, 560.0f}), "fx_glow");
    flourish->Glow->SetRaycastTarget(false);

    // As wide as the thumbnails are (two to one), so the vehicle fills its frame.
    RectTransform* frame = Style::Rect("RarityFrame", r, {0.0f, 0.0f}, {500.0f, 290.0f});
    popup.RarityBackgroundImage = ui.AddImage(frame, "ui_card_white");
    popup.RarityBackgroundImage->SetRaycastTarget(false);
    // The insets nest: 500 x 290 less 16 on each side gives 468 x 258, and less 12 more gives 444
    // x 234 for the picture. With its aspect kept, a two to one thumbnail fills the width and is
    // 222 high.
    RectTransform* inner = Style::Stretch("Inner", frame->GetTransform(), 16.0f);
    ui.AddImage(inner, "ui_panel")->SetRaycastTarget(false);
    // The sprite is a placeholder until the component sets the vehicle's picture.
    popup.Icon = ui.AddImage(Style::Stretch("Picture", inner->GetTransform(), 12.0f), "missing");
    popup.Icon->SetRaycastTarget(false);
    popup.Icon->SetPreserveAspect(true);
    // The rarity's badge on the frame's top edge: its shape tells the rarity without its colour.
    for (size_t i = 0; i < popup.Rarity.size(); ++i) {
        // The slot number is cast to RarityType, so slot i must stand for the rarity with value i.
        // The badges lie on the same spot and start hidden; the component has to show the one that
        // fits. Their centre at y 150 is 5 units above the frame's top edge at 145.
        RectTransform* badge = Style::Rect("Rarity", frame->GetTransform(), {0.0f, 150.0f}, {110.0f, 110.0f});
        ui.AddImage(badge, Style::RarityMark(static_cast<RarityType>(i)))->SetRaycastTarget(false);
        popup.Rarity[i] = badge->GetGameObject();
        badge->GetGameObject()->SetActive(false);
    }
    // Made hidden and all at the centre; the flourish owns their movement and visibility from here
    // on.
    for (int i = 0; i < kSparkles; ++i) {
        RectTransform* sparkle = Style::Rect("Sparkle", r, {0.0f, 0.0f}, {72.0f, 72.0f});
        Engine::UI::Image* image = ui.AddImage(sparkle, "fx_sparkle");
        image->SetRaycastTarget(false);
        flourish->Sparkles.push_back(image);
        sparkle->GetGameObject()->SetActive(false);
    }
    popup.Flourish = flourish;
}

// Fills the right side of the window. The two panels are handed over as whole objects, so hiding
// one takes its heading and lines with it and lets the column close up.
void BuildDetails(const Style& ui, Engine::Transform* window, ItemReward& popup) {
    RectTransform* details = Style::Rect("Details", window, {320.0f, 20.0f}, {580.0f, 560.0f});
    // Stacked and centred beside the picture, so a wagon without attributes shows its bonuses right
    // under its rarity.
    auto* column = details->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->SetChildAlignment(TextAnchor::MiddleLeft);
    column->SetSpacing(10.0f);
    Engine::Transform* d = details->GetTransform();
    // The component's Title is the vehicle's name in this column; the window's own heading keeps
    // its fixed text.
    popup.Title = Style::AddText(Style::Rect("Name", d, {0.0f, 240.0f}, {580.0f, 70.0f}), "", TextSize::kTitle, kInk,
                                 TextAnchor::MiddleLeft, true);
    popup.RarityName = Style::AddText(Style::Rect("RarityName", d, {0.0f, 185.0f}, {580.0f, 50.0f}), "",
                                      TextSize::kBody * 1.1f, kInk, TextAnchor::MiddleLeft, true);

    // With the name, rarity and bonuses the column needs 70 + 50 + 200 + 140, plus three gaps of
    // 10, which is 490 of the 560 units available.
    RectTransform* attributes = Style::Rect("Attributes", d, {0.0f, 40.0f}, {580.0f, 200.0f});
    popup.AttributesPanel = attributes->GetGameObject();
    Style::AddText(Style::Anchored("Heading", attributes->GetTransform(), {0.0f, 1.0f}, {0.0f, 0.0f}, {580.0f, 40.0f}),
                   "Attributes", TextSize::kSmall, kInkSoft, TextAnchor::MiddleLeft, true);
    for (int i = 0; i < 4; ++i) {
        const float x = -150.0f + static_cast<float>(i % 2) * 300.0f;
        const float y = 30.0f - static_cast<float>(i / 2) * 60.0f;
        popup.Stats.push_back(VehicleParts::StatLine(ui, attributes->GetTransform(), {x, y}, 270.0f));
    }

    RectTransform* bonuses = Style::Rect("Bonuses", d, {0.0f, -140.0f}, {580.0f, 140.0f});
    popup.BonusesPanel = bonuses->GetGameObject();
    Style::AddText(Style::Anchored("Heading", bonuses->GetTransform(), {0.0f, 1.0f}, {0.0f, 0.0f}, {580.0f, 40.0f}),
                   "Cargo bonus", TextSize::kSmall, kInkSoft, TextAnchor::MiddleLeft, true);
    // Three to a row, so the five lines make rows of three and two: i = 4 gives x = -225 + 200 =
    // -25 and y = 10 - 54 = -44.
    for (int i = 0; i < 5; ++i) {
        const float x = -225.0f + static_cast<float>(i % 3) * 200.0f;
        const float y = 10.0f - static_cast<float>(i / 3) * 54.0f;
        popup.Bonus.push_back(VehicleParts::SmallLine(ui, bonuses->GetTransform(), {x, y}, 150.0f));
    }
}

// Keeping the vehicle needs no action of its own, so that key is one more close button. Scrapping
// asks for two taps and gets the double-tap component.
void BuildKeys(const Style& ui, Engine::Transform* window, ItemReward& popup) {
    Engine::UI::Button* keep = ui.Key("Keep", window, {380.0f, -360.0f}, {340.0f, 96.0f}, "Keep it",
                                      Interface::KeyLook::Confirm);
    popup.CloseButtons.push_back(keep);
    RectTransform* scrap = Style::Rect("Scrap", window, {0.0f, -360.0f}, {300.0f, 96.0f});
    // Put together by hand instead of with Key, because the double-tap component needs the
    // background image itself to swap its sprite between the default and the confirm state.
    auto* image = ui.AddImage(scrap, "ui_button");
    auto* button = scrap->GetGameObject()->AddComponent<Engine::UI::Button>();
    auto* twoTaps = scrap->GetGameObject()->AddComponent<DoubleTapButtonBehaviour>();
    twoTaps->BackgroundImage = image;
    twoTaps->ButtonComponent = button;
    twoTaps->DefaultStateSprite = ui.Sprite("ui_button");
    twoTaps->ConfirmStateSprite = ui.Sprite("ui_button_disabled");
    Style::AddText(Style::Stretch("Caption", scrap->GetTransform(), 6.0f), "Scrap", TextSize::kKey, kLight,
                   TextAnchor::MiddleCenter, true);
    // Lies over the caption on the full area of the key, so it is a text of its own that the
    // component can switch, not a second use of the caption.
    twoTaps->ConfirmLabel = Style::AddText(Style::Rect("Confirm", scrap->GetTransform(), {0.0f, 0.0f}, {300.0f, 96.0f}),
                                           "Tap again to scrap", TextSize::kSmall, Interface::Palette::kAccent,
                                           TextAnchor::MiddleCenter, true);
    popup.DeleteButton = twoTaps;
}

}  // namespace

// The shell comes first, since the helpers need its window and the component on its root; the
// three helpers write to separate fields of that component.
Engine::Template RewardPopupsLayout::ItemRewardTemplate(const Style& ui) {
    return Engine::Template("ItemRewardReceivedPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("ItemRewardReceivedPopup", parent, {1560.0f, 940.0f}, "New rolling stock!");
        auto* popup = shell.Root->AddComponent<ItemReward>();
        popup->CloseButtons.push_back(shell.Close);
        popup->UiConfig = VehicleParts::RarityConfig(shell.Root);
        Engine::Transform* w = shell.Panel->GetTransform();
        BuildShowcase(ui, w, *popup);
        BuildDetails(ui, w, *popup);
        BuildKeys(ui, w, *popup);
        // Common and rare share the plain chime; the rarer pulls get longer, fuller ones.
        popup->RewardClips = {std::string(ClipNames::kUiReward), std::string(ClipNames::kUiReward),
                              std::string(ClipNames::kUiReward), std::string(ClipNames::kUiRewardEpic),
                              std::string(ClipNames::kUiRewardLegendary)};
        return shell.Root;
    });
}

Engine::Template RewardPopupsLayout::RewardReceivedTemplate(const Style& ui) {
    return Engine::Template("RewardReceivedPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("RewardReceivedPopup", parent, {820.0f, 680.0f}, "You received");
        auto* popup = shell.Root->AddComponent<RewardReceived>();
        popup->CloseButtons.push_back(shell.Close);
        Engine::Transform* w = shell.Panel->GetTransform();
        // Added before the icon and on the same centre, so it shines from behind it.
        ui.AddImage(Style::Rect("Glow", w, {0.0f, 60.0f}, {420.0f, 420.0f}), "fx_glow", {1.0f, 0.85f, 0.95f, 0.8f})
            ->SetRaycastTarget(false);
        popup->Icon = ui.AddImage(Style::Rect("Icon", w, {0.0f, 60.0f}, {240.0f, 240.0f}), "missing");
        popup->Icon->SetRaycastTarget(false);
        popup->Icon->SetPreserveAspect(true);
        // As in the vehicle popup, Title is a line inside the window and not its heading: here the
        // large amount under the icon.
        popup->Title = Style::AddText(Style::Rect("Amount", w, {0.0f, -130.0f}, {700.0f, 80.0f}), "",
                                      TextSize::kTitle * 1.2f, kInk, TextAnchor::MiddleCenter, true);
        // A second way to close, beside the round key; both go through the same list, so they act
        // alike.
        popup->CloseButtons.push_back(
            ui.Key("Great", w, {0.0f, -250.0f}, {320.0f, 96.0f}, "Great!", Interface::KeyLook::Confirm));
        return shell.Root;
    });
}

Engine::Template RewardPopupsLayout::GemConfirmationTemplate(const Style& ui) {
    return Engine::Template("GemConfirmationPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("GemConfirmationPopup", parent, {960.0f, 560.0f}, "Pay with gems?");
        auto* popup = shell.Root->AddComponent<GemConfirmation>();
        popup->CloseButtons.push_back(shell.Close);
        Engine::Transform* w = shell.Panel->GetTransform();
        // Gem and price stand side by side as one group: the gem ends at x -25 and the
        // left-aligned price starts at -10.
        ui.AddImage(Style::Rect("Gem", w, {-80.0f, 90.0f}, {110.0f, 110.0f}), "gem_1")->SetRaycastTarget(false);
        popup->PriceText = Style::AddText(Style::Rect("Price", w, {90.0f, 90.0f}, {200.0f, 90.0f}), "",
                                          TextSize::kTitle * 1.2f, kInk, TextAnchor::MiddleLeft, true);
        Style::AddText(Style::Rect("Body", w, {0.0f, -40.0f}, {820.0f, 110.0f}),
                       "This pack is paid with gems. Buy it?\nYou can turn this question off in the options.",
                       TextSize::kBody, kInk, TextAnchor::MiddleCenter)
            ->SetWrap(true);
        Engine::UI::Button* cancel = ui.Key("Cancel", w, {-200.0f, -190.0f}, {320.0f, 90.0f}, "Not now");
        popup->CloseButtons.push_back(cancel);
        // Kept out of CloseButtons, so that paying is told apart from the two ways of backing out.
        popup->ConfirmationButton = ui.Key("Confirm", w, {200.0f, -190.0f}, {320.0f, 90.0f}, "Buy",
                                           Interface::KeyLook::Confirm);
        return shell.Root;
    });
}

Engine::Template RewardPopupsLayout::RarityChancesTemplate(const Style& ui) {
    return Engine::Template("OfferRarityChancesPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("OfferRarityChancesPopup", parent, {820.0f, 800.0f}, "");
        auto* popup = shell.Root->AddComponent<RarityChances>();
        popup->CloseButtons.push_back(shell.Close);
        // Here the component gets the window's heading itself, unlike the two reward popups, whose
        // Title is a line in the window.
        popup->Title = shell.Title;
        Engine::Transform* w = shell.Panel->GetTransform();
        Style::AddText(Style::Rect("Subtitle", w, {0.0f, 250.0f}, {700.0f, 50.0f}), "What this pack can hold",
                       TextSize::kBody, kInkSoft, TextAnchor::MiddleCenter, true);
        // The size of RarityText sets the number of rows, and RarityName is filled with the same
        // index, so it must have at least as many slots. The index is also the rarity's value.
        for (size_t i = 0; i < popup->RarityText.size(); ++i) {
            const auto rarity = static_cast<RarityType>(i);
            // Rows 84 high on a step of 96 leave gaps of 12. The fifth row is centred at 160 - 384
            // = -224 and ends at -266, just above the key's top at -285; a sixth would run into
            // the key.
            const float y = 160.0f - static_cast<float>(i) * 96.0f;
            RectTransform* row = Style::Rect("Row", w, {0.0f, y}, {680.0f, 84.0f});
            ui.AddImage(row, "ui_white", i % 2 == 0 ? glm::vec4(0.45f, 0.33f, 0.20f, 0.10f) : glm::vec4(0.0f))
                ->SetRaycastTarget(false);
            ui.AddImage(Style::Rect("Badge", row->GetTransform(), {-290.0f, 0.0f}, {72.0f, 72.0f}),
                        Style::RarityMark(rarity))
                ->SetRaycastTarget(false);
            // Only the three colour channels are taken over; the alpha is set to 1 so that the
            // name is drawn fully opaque.
            const Engine::Color c = Style::RarityColour(rarity);
            popup->RarityName[i] =
                Style::AddText(Style::Rect("Name", row->GetTransform(), {-60.0f, 0.0f}, {360.0f, 60.0f}),
                               std::string(KR7Application::Asset::AssetManager::GetRarityName(rarity)), TextSize::kBody, {c.r, c.g, c.b, 1.0f},
                               TextAnchor::MiddleLeft, true);
            // The text is a starting value; the component writes the pack's real chance into this
            // slot.
            popup->RarityText[i] = Style::AddText(Style::Rect("Chance", row->GetTransform(), {250.0f, 0.0f}, {160.0f, 60.0f}),
                                                  "0%", TextSize::kTitle * 0.8f, kInk, TextAnchor::MiddleRight, true);
        }
        // Reading is all there is to do here, so this key and the round one are both plain close
        // buttons.
        popup->CloseButtons.push_back(
            ui.Key("Ok", w, {0.0f, -330.0f}, {280.0f, 90.0f}, "Got it", Interface::KeyLook::Confirm));
        return shell.Root;
    });
}

}  // namespace Content
