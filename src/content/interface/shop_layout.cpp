/*
 * Builds the shop popup: a window with two tabs, one page of four pack cards and one page of four
 * gem offers. PopupTemplate wraps a builder that makes the shell, the tabs and the empty pages,
 * then fills these through BuildPack and BuildGemOffer. Both put their content on an OfferCard,
 * and a card's index picks its column as well as its slots in ShopPopupBehaviour. That behaviour
 * is added before the cards are built, because they store their buttons, texts and price lines in
 * it. Nothing here reacts to a tap.
 */
#include "content/interface/shop_layout.h"

#include <array>
#include <span>
#include <string>

#include "content/interface/interface_style.h"
#include "content/interface/warehouse_layout.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/shop_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "model/warehouse_model.h"
#include "ui/helpers/state_machine_component.h"

namespace Content {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Game::Model::RarityType;
using Game::Presentation::UI::MaterialInfoListItemBehaviour;
using Game::Presentation::UI::Elements::WindowTabBehaviour;
using Game::Presentation::UI::Popups::ShopPopup::ShopPopupBehaviour;
using Interface::Palette::kInk;
using Interface::Palette::kInkSoft;
using Interface::Palette::kLight;
using Interface::Style;
namespace TextSize = Interface::TextSize;
using State = StateMachineComponent::HierarchyState;

namespace {

constexpr glm::vec2 kWindow{1560.0f, 940.0f};
// The page is 700 high and centred at -70, so it runs from -420 to 280. The tabs, 76 high at 332,
// reach down to 294, which leaves 14 between them; a change to one of these numbers has to be
// checked against the others.
constexpr float kPageY = -70.0f;
constexpr glm::vec2 kPage{1480.0f, 700.0f};
// The column centres are 370 apart and a card is 350 wide, which leaves 20 between cards. The
// outermost edge is 555 + 175 = 730, just inside the page's half width of 740, so a wider card
// needs new centres.
constexpr glm::vec2 kCard{350.0f, 660.0f};
// The card centres, left to right.
constexpr std::array<float, 4> kColumns{-555.0f, -185.0f, 185.0f, 555.0f};
// The warm gold behind the premium packs, so they stand out before their price is read.
constexpr glm::vec4 kPremiumTint{1.0f, 0.85f, 0.47f, 1.0f};
constexpr glm::vec4 kPlainTint{0.90f, 0.84f, 0.74f, 1.0f};

WindowTabBehaviour* TabKey(const Style& ui, Engine::Transform* parent, const std::string& name, float x,
                           const std::string& caption) {
    Interface::Tab look = ui.MakeTab(name, parent, {300.0f, 76.0f}, caption);
    // MakeTab is given a size but no place, so the tab is moved afterwards. The fixed height keeps
    // both tabs on one line and only x differs.
    look.Root->SetAnchoredPosition({x, 332.0f});
    auto* tab = look.Root->GetGameObject()->AddComponent<WindowTabBehaviour>();
    tab->TitleText = look.Label;
    tab->TabImage = look.Background;
    tab->TabButton = look.Button;
    tab->ActiveTabSprite = ui.Sprite("ui_tab_active");
    tab->InactiveTabSprite = ui.Sprite("ui_tab_inactive");
    return tab;
}

// The card every offer stands on: a tinted panel, the picture in a light disc and the offer's name.
Engine::Transform* OfferCard(const Style& ui, Engine::Transform* page, const std::string& name, float x,
                             const std::string& picture, const std::string& title, bool premium) {
    // The premium flag changes just the tints of the panel and the disc. Sizes and places stay the
    // same, so callers can add their own parts below the name at fixed heights for either kind of
    // card.
    RectTransform* rect = Style::Rect(name, page, {x, 0.0f}, kCard);
    ui.AddImage(rect, "ui_card_white", premium ? kPremiumTint : kPlainTint);
    Engine::Transform* card = rect->GetTransform();
    RectTransform* disc = Style::Rect("Disc", card, {0.0f, 170.0f}, {250.0f, 250.0f});
    ui.AddImage(disc, "fx_glow", premium ? glm::vec4(1.0f, 0.93f, 0.55f, 0.9f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.7f))
        ->SetRaycastTarget(false);
    ui.AddImage(Style::Stretch("Picture", disc->GetTransform(), 28.0f), picture)->SetRaycastTarget(false);
    Style::AddText(Style::Rect("Name", card, {0.0f, 10.0f}, {330.0f, 56.0f}), title, TextSize::kBody, kInk,
                   TextAnchor::MiddleCenter, true);
    return card;
}

// What a pack can hold, as the rarities' marks: the badges a player learns from the warehouse.
void RarityStrip(const Style& ui, Engine::Transform* card, std::span<const int> chances) {
    int first = 0;
    // Skips the leading rarities with a zero chance. The test stops at 4 before reading that
    // entry, so at least one badge is drawn even if the first four chances are all zero; the span
    // must hold at least four entries unless an earlier one is non-zero.
    while (first < 4 && chances[static_cast<size_t>(first)] == 0) {
        ++first;
    }
    // Every rarity from the first possible one up to the fifth gets a badge; a zero after that
    // point is not looked at. With chances starting 0, 0, 10 the first is 2 and the count is 3.
    const int count = 5 - first;
    constexpr float kBadge = 46.0f;
    for (int i = 0; i < count; ++i) {
        // Centres the row on the card whatever the count. Three badges, 52 apart with their gap,
        // land at -52, 0 and 52; a single one lands at 0.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * (kBadge + 6.0f);
        ui.AddImage(Style::Rect("Holds", card, {x, -52.0f}, {kBadge, kBadge}),
                    Style::RarityMark(static_cast<RarityType>(first + i)))
            ->SetRaycastTarget(false);
    }
}

// One material and its amount. The icon is a square as high as the line, 52, so the amount starts
// at 60 and has 140 of the 200 left.
MaterialInfoListItemBehaviour* PriceLine(const Style& ui, Engine::Transform* parent, glm::vec2 at) {
    const glm::vec2 size{200.0f, 52.0f};
    RectTransform* line = Style::Rect("Price", parent, at, size);
    auto* item = line->GetGameObject()->AddComponent<MaterialInfoListItemBehaviour>();
    RectTransform* icon = Style::Anchored("Icon", line->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {size.y, size.y});
    // The picture and the "0" below are only starting values; the item keeps pointers to both so
    // that they can be replaced with the real material and price.
    item->MaterialIcon = ui.AddImage(icon, "missing");
    item->MaterialIcon->SetRaycastTarget(false);
    RectTransform* text = Style::Anchored("Amount", line->GetTransform(), {0.0f, 0.5f}, {size.y + 8.0f, 0.0f},
                                          {size.x - size.y - 8.0f, size.y});
    item->InfoText = Style::AddText(text, "0", TextSize::kBody, kInk, TextAnchor::MiddleLeft, true);
    item->CheckForMaterialsAmount = true;
    item->DefaultColor = Engine::Color(kInk.r, kInk.g, kInk.b, kInk.a);
    return item;
}

void BuildPack(const Style& ui, Engine::Transform* page, ShopPopupBehaviour& popup, int id, const std::string& picture,
               const std::string& title, bool premium, std::span<const int> chances) {
    // The id is used unchecked for the column and for three slots of the popup, so it has to be
    // from 0 to 3 and different for each pack.
    const auto index = static_cast<size_t>(id);
    Engine::Transform* card = OfferCard(ui, page, "Pack" + std::to_string(id), kColumns[index], picture, title, premium);
    RarityStrip(ui, card, chances);
    // Puts the key in the card's top right corner, at 131 and 286. With a size of 64 its edges
    // stay 12 away from the card's.
    popup.InfoButtons[index] = ui.IconKey("Info", card, {kCard.x * 0.5f - 44.0f, kCard.y * 0.5f - 44.0f}, 64.0f,
                                          "icon_info");
    RectTransform* prices = Style::Rect("Prices", card, {0.0f, -150.0f}, {300.0f, 120.0f});
    // A pack has two price lines, one above the other: 60 apart and 52 high, so 8 lies between
    // them. Their order here is their order in the popup's Item.
    popup.RollingStackPrices[index].Item = {PriceLine(ui, prices->GetTransform(), {0.0f, 30.0f}),
                                            PriceLine(ui, prices->GetTransform(), {0.0f, -30.0f})};
    popup.RollingStackButtons[index] =
        ui.Key("Buy", card, {0.0f, -265.0f}, {280.0f, 96.0f}, "Buy", Interface::KeyLook::Confirm);
}

// A gem offer: its picture, the number of gems, and the key; the price stands on the key.
void BuildGemOffer(const Style& ui, Engine::Transform* page, ShopPopupBehaviour& popup, int index,
                   const std::string& picture, const std::string& title, const std::string& amount) {
    const auto i = static_cast<size_t>(index);
    // Index 3, the largest offer, is the one shown in the premium tint.
    Engine::Transform* card = OfferCard(ui, page, "Gems" + std::to_string(index), kColumns[i], picture, title, index == 3);
    RectTransform* count = Style::Rect("Amount", card, {0.0f, -70.0f}, {300.0f, 70.0f});
    ui.AddImage(Style::Rect("Gem", count->GetTransform(), {-80.0f, 0.0f}, {58.0f, 58.0f}), "gem_1")
        ->SetRaycastTarget(false);
    Style::AddText(Style::Rect("Number", count->GetTransform(), {50.0f, 0.0f}, {180.0f, 64.0f}), amount,
                   TextSize::kTitle, kInk, TextAnchor::MiddleLeft, true);
    // The spaces before "Watch" push the word right to make room for the video icon added below.
    // The other offers start with no caption, since their price is written there.
    Engine::UI::Button* key = ui.Key("Buy", card, {0.0f, -250.0f}, {280.0f, 96.0f}, index == 0 ? "      Watch" : "",
                                     Interface::KeyLook::Confirm);
    popup.GemShopButtons[i] = key;
    // The first offer is paid for by watching a video. It gets an icon and a text for the waiting
    // time, then returns early, so slot 0 of GemShopPrices is not set here.
    if (index == 0) {
        RectTransform* video = Style::Rect("VideoIcon", key->GetTransform(), {-82.0f, 2.0f}, {64.0f, 64.0f});
        ui.AddImage(video, "icon_video")->SetRaycastTarget(false);
        RectTransform* wait = Style::Rect("AvailableIn", card, {0.0f, -160.0f}, {330.0f, 50.0f});
        popup.VideoRewardAvailableInText =
            Style::AddText(wait, "", TextSize::kSmall, kInkSoft, TextAnchor::MiddleCenter, true);
        return;
    }
    // Until the store answers the key waits, and says so.
    popup.GemShopPrices[i] = key->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true);
    // The price text is the key's own caption, found among its children. It is used at once
    // without a null check, so the key has to come with a text even when its caption is empty.
    popup.GemShopPrices[i]->SetText("Connecting...");
    popup.GemShopPrices[i]->SetFontSize(TextSize::kKey);
}

}  // namespace

Engine::Template ShopLayout::PopupTemplate(const Style& ui) {
    // The style is captured by copy, so the builder does not depend on the caller's reference when
    // it runs later.
    return Engine::Template("ShopPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("ShopPopup", parent, kWindow, "Shop");
        auto* popup = shell.Root->AddComponent<ShopPopupBehaviour>();
        popup->CloseButtons.push_back(shell.Close);
        Engine::Transform* w = shell.Panel->GetTransform();
        // Slot 0 is the rolling stock and slot 1 the gems, the same order in which the pages are
        // passed to TwoPages below.
        popup->Tabs[0] = TabKey(ui, w, "RollingStockTab", -160.0f, "Rolling stock");
        popup->Tabs[1] = TabKey(ui, w, "GemsTab", 160.0f, "Gems");

        // Both pages take the same place and size, because only one is meant to be seen at a time.
        RectTransform* stock = Style::Rect("RollingStockPage", w, {0.0f, kPageY}, kPage);
        RectTransform* gems = Style::Rect("GemPage", w, {0.0f, kPageY}, kPage);
        Engine::Transform* s = stock->GetTransform();
        using Warehouse = Game::Model::WarehouseModel;
        // The chances come straight from the warehouse model, so the badges on a card follow the
        // model's tables when these change.
        BuildPack(ui, s, *popup, 0, "shop_wagon_crate", "Wagon", false, Warehouse::WagonCrateRarityChances);
        BuildPack(ui, s, *popup, 1, "shop_premium_wagon_crate", "Premium Wagon", true,
                  Warehouse::GoldenCrateRarityChances);
        BuildPack(ui, s, *popup, 2, "shop_locomotive_container", "Locomotive", false,
                  Warehouse::LocomotiveContainerRariryChances);
        BuildPack(ui, s, *popup, 3, "shop_premium_locomotive_container", "Premium Locomotive", true,
                  Warehouse::GoldenContainerRarityChances);

        Engine::Transform* g = gems->GetTransform();
        BuildGemOffer(ui, g, *popup, 0, "icon_video", "Free gems", "50");
        BuildGemOffer(ui, g, *popup, 1, "shop_gems_1", "Handful", "500");
        BuildGemOffer(ui, g, *popup, 2, "shop_gems_2", "Heap", "1200");
        BuildGemOffer(ui, g, *popup, 3, "shop_gems_3", "Chest", "3000");

        // Ties each page to its own state of the popup. The state and the page stand in pairs, so
        // swapping one without the other would show the wrong page for a tab.
        popup->ShopTypeStateMachine = Style::TwoPages(shell.Panel->GetGameObject(), popup->RollingStackState,
                                                      stock->GetGameObject(), popup->GemShopState,
                                                      gems->GetGameObject());
        return shell.Root;
    });
}

}  // namespace Content
