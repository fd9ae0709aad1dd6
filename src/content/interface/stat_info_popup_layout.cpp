/*
 * Builds the popup that explains a stat, with an icon on a plate at the left, a wrapped text at
 * the right and a key underneath. The builder stores the title, icon and text in
 * StatInfoPopupBehaviour, so one layout can serve different stats.
 */
#include "content/interface/stat_info_popup_layout.h"

#include "content/interface/interface_style.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/stat_info_popup_behaviour.h"

namespace Content {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Game::Behaviour::UI::Popups::StatInfoPopup::StatInfoPopupBehaviour;
using Interface::Style;
namespace TextSize = Interface::TextSize;

Engine::Template StatInfoPopupLayout::PopupTemplate(const Style& ui) {
    // The style is captured by copy, so the builder can run after the caller's reference is gone.
    return Engine::Template("StatInfoPopup", [ui](Engine::Transform* parent) {
        Interface::PopupShell shell = ui.Popup("StatInfoPopup", parent, {1040.0f, 600.0f}, "Power");
        auto* popup = shell.Root->AddComponent<StatInfoPopupBehaviour>();
        popup->Title = shell.Title;
        Engine::Transform* w = shell.Panel->GetTransform();

        // The icon on the round plate the display's keys use, so it reads as the same stat.
        RectTransform* plate = Style::Rect("IconPlate", w, {-330.0f, 40.0f}, {220.0f, 220.0f});
        ui.AddImage(plate, "ui_round_button")->SetRaycastTarget(false);
        // "power" and the title "Power" are starting values, while the text starts empty; the
        // behaviour holds pointers to all three.
        popup->Icon = ui.AddImage(Style::Stretch("Icon", plate->GetTransform(), 36.0f), "power");
        popup->Icon->SetRaycastTarget(false);

        RectTransform* content = Style::Rect("Content", w, {130.0f, 40.0f}, {620.0f, 300.0f});
        popup->Content = Style::AddText(content, "", TextSize::kBody, Interface::Palette::kInk, TextAnchor::MiddleLeft);
        popup->Content->SetWrap(true);

        Engine::UI::Button* done =
            ui.Key("GotIt", w, {0.0f, -210.0f}, {300.0f, 90.0f}, "Got it", Interface::KeyLook::Confirm);
        // The corner key and "Got it" go into the same list, so both count as close buttons.
        popup->CloseButtons.push_back(shell.Close);
        popup->CloseButtons.push_back(done);
        return shell.Root;
    });
}

}  // namespace Content
