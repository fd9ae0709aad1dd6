/*
 * Builds a small scene around one store offer. Build sets up the camera, event system and canvas,
 * then hangs a popup holder on the canvas and gives it the offer's template, and last adds the
 * component that opens the offer. OfferTemplate lays the popup out and hands its live parts, the
 * buy key with its caption, the video key and the close key, to the popup's component through
 * public fields. What the keys do is left to that component.
 */
#include "content/interface/offer_sample_layout.h"

#include <string>

#include "content/interface/game_interface.h"
#include "content/interface/interface_style.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/empty_popup_behaviour.h"
#include "game_ui/offer_sample_behaviour.h"
#include "ui/popups/popup_parent_behaviour.h"

namespace Content {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Interface::Palette::kInkSoft;
using Interface::Palette::kLight;
using Interface::Style;
namespace TextSize = Interface::TextSize;
namespace Offer = Game::Presentation::UI::Popups::EmptyPopup;

namespace {

// The lambda takes its own copy of ui, because the Style in Build is a local that ends with the
// function while the template stays with the popup holder. The copy is just the atlas pointer, so
// the atlas must outlive the template.
Engine::Template OfferTemplate(const Style& ui) {
    return Engine::Template("OfferPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("OfferPopup", parent, {1000.0f, 780.0f}, "Special offer");
        auto* popup = shell.Root->AddComponent<Offer::EmptyPopupBehaviour>();
        popup->CloseButtons.push_back(shell.Close);
        Engine::Transform* w = shell.Panel->GetTransform();

        // The bundle: a dark frame with the gem and what it is.
        RectTransform* frame = Style::Rect("Bundle", w, {0.0f, 90.0f}, {860.0f, 300.0f});
        ui.Panel(frame, true)->SetRaycastTarget(false);
        // Anchor and pivot both sit at the frame's left middle, so x counts from the left edge:
        // the gem covers 40 to 260, and the two texts run from 300 to 820 of the 860 units.
        RectTransform* gem = Style::Anchored("Gem", frame->GetTransform(), {0.0f, 0.5f}, {40.0f, 0.0f}, {220.0f, 220.0f});
        ui.AddImage(gem, "gem_1")->SetRaycastTarget(false);
        Style::AddText(Style::Anchored("Name", frame->GetTransform(), {0.0f, 0.5f}, {300.0f, 50.0f}, {520.0f, 70.0f}),
                       "Gem bundle", TextSize::kTitle, kLight, TextAnchor::MiddleLeft, true);
        Style::AddText(Style::Anchored("About", frame->GetTransform(), {0.0f, 0.5f}, {300.0f, -40.0f}, {520.0f, 90.0f}),
                       "Gems for premium crates and faster boosts.", TextSize::kBody, kLight, TextAnchor::MiddleLeft)
            ->SetWrap(true);

        // Buy: the price comes from the store once it is connected.
        popup->BuyButton = ui.Key("Buy", w, {-220.0f, -200.0f}, {380.0f, 100.0f}, "Loading...",
                                  Interface::KeyLook::Confirm);
        // Key returns only the button, so its caption is looked up below it; the component needs
        // it to replace the waiting text with a price.
        popup->BuyButtonText = popup->BuyButton->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true);
        Style::AddText(Style::Rect("BuyNote", w, {-220.0f, -285.0f}, {380.0f, 44.0f}), "Buy from the store",
                       TextSize::kSmall, kInkSoft, TextAnchor::MiddleCenter);

        // The free video: a key with the video icon beside its caption.
        popup->VideoRewardButton = ui.Key("WatchVideo", w, {220.0f, -200.0f}, {380.0f, 100.0f}, "Watch video");
        Engine::Transform* videoKey = popup->VideoRewardButton->GetTransform();
        // Runs before anything else is put on the key, so the only texts it can find are the ones
        // Key made. They move 36 units right to make room for the icon, which covers 22 to 86 from
        // the key's left edge.
        for (Engine::UI::Text* caption : videoKey->GetGameObject()->GetComponentsInChildren<Engine::UI::Text>(true)) {
            caption->GetGameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({36.0f, 0.0f});
        }
        RectTransform* icon = Style::Anchored("Icon", videoKey, {0.0f, 0.5f}, {22.0f, 0.0f}, {64.0f, 64.0f});
        ui.AddImage(icon, "icon_video")->SetRaycastTarget(false);
        Style::AddText(Style::Rect("VideoNote", w, {220.0f, -285.0f}, {380.0f, 44.0f}), "Free: a short video",
                       TextSize::kSmall, kInkSoft, TextAnchor::MiddleCenter);
        return shell.Root;
    });
}

}  // namespace

void OfferSampleLayout::Build() {
    // A plain sky behind the popup: the sample has no world.
    auto* camera = Engine::GameObject::Create("Backdrop")->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0.16f, 0.22f, 0.30f, 1.0f));

    // Its own: the one a scene loaded before had goes with that scene.
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    const Style ui;
    Engine::Transform* canvas = GameInterface::CreateCanvas(kCanvas)->GetTransform();

    RectTransform* popups = Style::Stretch("Popups", canvas);
    // The holder stays inactive until its template is registered, so it is switched on with the
    // offer already known to it. Adding the template after SetActive(true) would lose that order.
    popups->GetGameObject()->SetActive(false);
    auto* parent = popups->GetGameObject()->AddComponent<Corvane::PopupController::PopupParentBehaviour>();
    parent->AddTemplate<Offer::EmptyPopupBehaviour>(OfferTemplate(ui));
    popups->GetGameObject()->SetActive(true);
    GameInterface::AddFloatingMessage(canvas);

    // Comes last, when the canvas, the holder and the template it relies on are all in place.
    Engine::GameObject::Create("OfferSample")->AddComponent<Offer::OfferSampleBehaviour>();
}

}  // namespace Content
