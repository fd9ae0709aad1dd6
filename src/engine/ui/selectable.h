// A control the player can press: the base of buttons and other clickable widgets.
//
// It accepts input only while it is active and enabled, its own interactable flag is on and every
// interaction group above it allows interaction (IsInteractable()). Pressed() is true between a
// pointer down and up that it accepted; a renderer can tint by it.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace Engine::UI {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool IsInteractable() const;
    bool Pressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Engine::UI
