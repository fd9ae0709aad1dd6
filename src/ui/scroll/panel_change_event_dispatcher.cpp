/*
 * Converts the content's anchored x into a page on each drag event and calls the callback when
 * that page differs from the one stored last.
 */
#include "ui/scroll/panel_change_event_dispatcher.h"

#include <algorithm>

#include "engine/core/rounding.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Utils {

void PanelChangeEventDispatcher::Reset() {
    MainScrollRect = GetComponent<Engine::UI::ScrollRect>();
}

int PanelChangeEventDispatcher::ActivePanel() const {
    if (MainScrollRect == nullptr || MainScrollRect->Content() == nullptr || NumberOfPanels <= 0) {
        return 0;
    }
    const Engine::UI::RectTransform* content = MainScrollRect->Content();
    const float width = content->Size().x;
    // Written as a negation so that a NaN width is turned away too.
    if (!(width > 0.0f)) {
        return 0;
    }
    const float panelWidth = width / static_cast<float>(NumberOfPanels);
    // Content 5000 wide with 5 pages at x = -2600 gives 2.6, so page 3.
    const int nearest = Engine::RoundToInt(-content->AnchoredPosition().x / panelWidth);
    return std::clamp(nearest, 0, NumberOfPanels - 1);
}

void PanelChangeEventDispatcher::OnDrag(Engine::UI::PointerEventData&) {
    const int panel = ActivePanel();
    if (panel == deltaActivePanel) {
        return;
    }
    deltaActivePanel = panel;
    if (OnPanelChanged) {
        OnPanelChanged(panel);
    }
}

}  // namespace Utils
