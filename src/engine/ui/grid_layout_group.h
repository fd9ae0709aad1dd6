// Children in a grid of equal cells, filled row by row from the top left; each child is sized to
// the cell. The column count is fixed, or (flexible) as many cells as fit across the padded width.
#pragma once

#include "engine/ui/layout_group.h"

namespace Engine::UI {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount };

    glm::vec2 CellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) { _cellSize = size; }
    glm::vec2 Spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) { _spacing = spacing; }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { _constraint = constraint; }
    // Used by FixedColumnCount; values below 1 count as 1.
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { _constraintCount = count; }

    // Columns for count children at the group's current width (at least 1).
    int ColumnsFor(int count) const;
    void ApplyLayout() override;

private:
    glm::vec2 _cellSize{100.0f, 100.0f};
    glm::vec2 _spacing{0.0f};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine::UI
