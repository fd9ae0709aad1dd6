// Row and column placement.
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace Engine::UI {

// Lays children out along one axis, chosen by _vertical, with the same code for rows and columns:
// vectors are indexed by along and across (0 is x, 1 is y). PreferredSize refills the shared
// _children list and totals it, and ApplyLayout uses both the total and the list, so that call has
// to come before its loop. Child sizes are read from SizeDelta and never changed here.
glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    CollectChildren(_children);
    int along = _vertical ? 1 : 0;
    int across = 1 - along;
    glm::vec2 size(0.0f);
    for (const RectTransform* child : _children) {
        glm::vec2 childSize = child->SizeDelta();
        size[along] += childSize[along];
        size[across] = std::max(size[across], childSize[across]);
    }
    // Spacing goes only between children; without the check, size() - 1 would wrap round to a huge
    // unsigned number for an empty list.
    if (!_children.empty()) {
        size[along] += _spacing * static_cast<float>(_children.size() - 1);
    }
    Padding padding = GetPadding();
    return size + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    const RectTransform* own = OwnRect();
    if (own == nullptr) {
        return;
    }
    glm::vec2 needed = PreferredSize();  // also collects the children
    Padding padding = GetPadding();
    glm::vec2 inner = own->Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 innerNeeded = needed - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 align = AlignmentFraction(ChildAlignment());
    int along = _vertical ? 1 : 0;
    int across = 1 - along;
    // Offsets from the top-left corner: x to the right, y downwards.
    glm::vec2 start(padding.left, padding.top);
    // Children 50 and 30 wide with spacing 10 need 90; in an inner width of 200, centred, the
    // first starts 55 past the left padding.
    float cursor = start[along] + (inner[along] - innerNeeded[along]) * align[along];
    for (RectTransform* child : _children) {
        glm::vec2 size = child->SizeDelta();
        glm::vec2 at(0.0f);
        at[along] = cursor;
        // Across the axis each child is aligned by its own size, not as part of the block, so
        // centred children of different heights share a centre line.
        at[across] = start[across] + (inner[across] - size[across]) * align[across];
        PlaceAt(*child, at.x, at.y);
        cursor += size[along] + _spacing;
    }
}

}  // namespace Engine::UI
