// A control that raises OnClick() when clicked while interactable.
#pragma once

#include "engine/ui/click_event.h"
#include "engine/ui/selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    ClickEvent& OnClick() { return _onClick; }
    const ClickEvent& OnClick() const { return _onClick; }

    // What a click does: nothing unless IsInteractable().
    void Press();
    void OnPointerClick(PointerEventData& event) override;

private:
    ClickEvent _onClick;
};

}  // namespace Engine::UI
