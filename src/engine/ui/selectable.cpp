// Whether a control takes input.
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace Engine::UI {

// Switching off also ends a press in progress; switching on again does not bring it back.
void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) {
        _pressed = false;
    }
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A refused press stores false, so a control disabled by its group doesn't look pressed.
    _pressed = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
}

}  // namespace Engine::UI
