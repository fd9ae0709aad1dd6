// Reports which page of a paged scroll view is showing while the player drags it.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace Engine::UI {
class ScrollRect;
}

namespace Utils {

class PanelChangeEventDispatcher : public Engine::Component, public Engine::UI::IDragHandler {
public:
    std::function<void(int)> OnPanelChanged;
    // Not owned; Reset fills it with the scroll view on this object.
    Engine::UI::ScrollRect* MainScrollRect = nullptr;
    int NumberOfPanels = 5;
    // The page reported last; the first page counts as reported from the start.
    int deltaActivePanel = 0;

    void Init(std::function<void(int)> onPanelChanged) { OnPanelChanged = std::move(onPanelChanged); }
    // Takes the scroll view on this object, as the editor's reset does.
    void Reset();
    // The page nearest to the content's position, 0 .. NumberOfPanels - 1; 0 while there is no
    // content or it has no width to divide into pages.
    int ActivePanel() const;

    void OnDrag(Engine::UI::PointerEventData& event) override;
};

}  // namespace Utils
