// The base of every popup: a window drawn over the world that opens and closes with named animation
// states. A closed popup is never destroyed; it is a deactivated object that the next open reuses.
//
// Its drawing order among the children of the popup parent is the only stack there is: an open moves
// it to the last place, so it draws on top.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "ui/popups/popup_args.h"

namespace Engine {
class Animator;
}

namespace Engine::UI {
class Button;
class CanvasGroup;
}  // namespace Engine::UI

namespace Corvane::PopupController {

class PopupBehaviour : public Engine::Component {
public:
    static constexpr std::string_view kStatePopupOpen = "PopupOpen";
    static constexpr std::string_view kStatePopupClose = "PopupClose";
    static constexpr std::string_view kStateClose = "Close";

    // Its animation state machine; looked up among its descendants on the first play when unset.
    Engine::Animator* MainAnimator = nullptr;
    // Buttons that close it; null entries are skipped. Wired when the popup is created.
    std::vector<Engine::UI::Button*> CloseButtons;

    // True from the start of a close until the next open.
    bool IsClosing() const { return _isClosing; }
    // The state machine is in "PopupClose".
    bool IsPlayingClose() const;
    // Active in the hierarchy and enabled; it stays so while its close animation plays.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    // Brings it on top, interactive, playing "PopupOpen"; an open during a close reverses the close.
    // An open of a popup that is already open and not closing changes nothing.
    virtual void OnOpenPopup(const PopupArgs& args);
    // Makes it non-interactive and plays "PopupClose"; it hides once the animation reaches "Close".
    virtual void OnClosePopup();
    // The back action: by default the same as a close.
    virtual void OnBackButtonPressed() { OnClosePopup(); }
    // Whether a close request would be accepted at all; game popups can lock themselves open.
    virtual bool IsClosable() const { return true; }

    bool IsPlayingAnim(std::string_view name) const;
    void SetActiveAsLastSibling();
    // Opens it with no arguments, for trying a layout by hand.
    void EditorForceShowPopupWithoutArgs() { OnOpenPopup({}); }

    // The interaction group switched by open and close; null until first used.
    Engine::UI::CanvasGroup* PanelGroup() const { return _panelGroup; }
    void SetPanelGroup(Engine::UI::CanvasGroup* group) { _panelGroup = group; }

protected:
    void Awake() override;
    void Update() override;

    virtual void HandleCloseButton(Engine::UI::Button* button);
    virtual void HandleInteractivity(bool value);
    virtual void PlayAnim(std::string_view name);

    void HandleCloseButtons();
    // Hides the popup once its close animation has reached "Close".
    void UpdateAnimator();
    // MainAnimator, looked up (own object first, then descendants) when unset; null when there is none.
    Engine::Animator* FindAnimator();

private:
    Engine::UI::CanvasGroup* _panelGroup = nullptr;
    bool _isClosing = false;
};

}  // namespace Corvane::PopupController
