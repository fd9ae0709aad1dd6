// Clicking a button.
#include "engine/ui/button.h"

namespace Engine::UI {

void Button::Press() {
    if (IsInteractable()) {
        _onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace Engine::UI
