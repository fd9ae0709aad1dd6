#include "ui/popups/popup_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace Corvane::PopupController {

bool PopupBehaviour::IsPlayingClose() const {
    return IsPlayingAnim(kStatePopupClose);
}

bool PopupBehaviour::IsPlayingAnim(std::string_view name) const {
    return MainAnimator != nullptr && MainAnimator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

void PopupBehaviour::OnOpenPopup(const PopupArgs& /*args*/) {
    if (IsVisible() && !_isClosing) {
        return;
    }
    _isClosing = false;
    SetActiveAsLastSibling();
    HandleInteractivity(true);
    PlayAnim(kStatePopupOpen);
}

void PopupBehaviour::OnClosePopup() {
    if (!IsVisible() || _isClosing) {
        return;
    }
    _isClosing = true;
    // Off for the whole close animation, so a second tap cannot reach a control that is going away,
    // nor anything below the popup.
    HandleInteractivity(false);
    PlayAnim(kStatePopupClose);
}

void PopupBehaviour::SetActiveAsLastSibling() {
    SetEnabled(true);
    GetGameObject()->SetActive(true);
    GetTransform()->SetAsLastSibling();
}

void PopupBehaviour::Awake() {
    HandleCloseButtons();
}

void PopupBehaviour::Update() {
    UpdateAnimator();
}

void PopupBehaviour::HandleCloseButtons() {
    for (Engine::UI::Button* button : CloseButtons) {
        if (button == nullptr) {
            continue;
        }
        // Only the listeners code added: what the layout wired stays.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([this, button] { HandleCloseButton(button); });
    }
}

void PopupBehaviour::HandleCloseButton(Engine::UI::Button* /*button*/) {
    OnClosePopup();
}

void PopupBehaviour::HandleInteractivity(bool value) {
    if (_panelGroup == nullptr) {
        _panelGroup = GetComponent<Engine::UI::CanvasGroup>();
        if (_panelGroup == nullptr) {
            _panelGroup = GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
        }
    }
    _panelGroup->SetInteractable(value);
    // Blocking stays on: a closing popup still covers what lies below it until it hides, so a tap
    // during the close animation lands on the popup, whose controls take nothing.
    _panelGroup->SetBlocksRaycasts(true);
}

Engine::Animator* PopupBehaviour::FindAnimator() {
    if (MainAnimator == nullptr) {
        MainAnimator = GetComponentInChildren<Engine::Animator>(true);
    }
    return MainAnimator;
}

void PopupBehaviour::PlayAnim(std::string_view name) {
    if (Engine::Animator* animator = FindAnimator()) {
        animator->Play(name);
    }
}

void PopupBehaviour::UpdateAnimator() {
    if (MainAnimator != nullptr && MainAnimator->GetCurrentAnimatorStateInfo(0).IsName(kStateClose)) {
        GetGameObject()->SetActive(false);
    }
}

}  // namespace Corvane::PopupController
