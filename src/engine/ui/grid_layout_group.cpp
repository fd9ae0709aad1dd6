// Grid placement.
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace Engine::UI {

// Turns a flat list of child rectangles into grid positions. ApplyLayout gathers the children,
// asks ColumnsFor how many fit in a row, derives the row count, aligns the whole block inside the
// padding and hands each cell to PlaceAt. The column count is capped by the number of children, so
// a short single row is aligned by the cells it really has.
int GridLayoutGroup::ColumnsFor(int count) const {
    int columns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, _constraintCount);
    } else if (const RectTransform* own = OwnRect()) {
        Padding padding = GetPadding();
        float inner = own->Size().x - padding.left - padding.right;
        // With no padding, width 320, cells of 100 and spacing 10 give (320 + 10) / 110 = 3
        // columns. The 1e-4 keeps a quotient that rounds to just under a whole number from losing
        // a column, and a step of zero or less gives one column instead of a division by zero.
        float step = _cellSize.x + _spacing.x;
        // A cell's spacing is only needed between cells, hence inner + spacing.
        columns = step > 0.0f ? static_cast<int>(std::floor((inner + _spacing.x) / step + 1e-4f)) : 1;
        columns = std::max(1, columns);
    }
    return std::max(1, std::min(columns, std::max(count, 1)));
}

void GridLayoutGroup::ApplyLayout() {
    const RectTransform* own = OwnRect();
    if (own == nullptr) {
        return;
    }
    CollectChildren(_children);
    int count = static_cast<int>(_children.size());
    if (count == 0) {
        return;
    }
    int columns = ColumnsFor(count);
    // Rounds up so that a partly filled last row counts: 7 children in 3 columns need 3 rows.
    int rows = (count + columns - 1) / columns;
    Padding padding = GetPadding();
    glm::vec2 inner = own->Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 block(columns * _cellSize.x + (columns - 1) * _spacing.x,
                    rows * _cellSize.y + (rows - 1) * _spacing.y);
    glm::vec2 align = AlignmentFraction(ChildAlignment());
    // A block larger than the inner area makes the difference negative, so a centred block then
    // sticks out equally on both sides.
    glm::vec2 start = glm::vec2(padding.left, padding.top) + (inner - block) * align;
    for (int i = 0; i < count; ++i) {
        RectTransform& child = *_children[i];
        // Must come before PlaceAt, which reads the size back to offset the pivot.
        child.SetSizeDelta(_cellSize);
        int column = i % columns;
        int row = i / columns;
        PlaceAt(child, start.x + column * (_cellSize.x + _spacing.x),
                start.y + row * (_cellSize.y + _spacing.y));
    }
}

}  // namespace Engine::UI
