#include "ui/helpers/layout_utils.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace Utils {

int LayoutUtils::GetGridSizeHorizontal(const Engine::UI::GridLayoutGroup& grid) {
    const auto* rect = grid.GetComponent<Engine::UI::RectTransform>();
    const float width = rect != nullptr ? rect->GetRect().width : 0.0f;
    const Engine::UI::Padding padding = grid.GetPadding();
    const float spacing = grid.Spacing().x;
    const float fitting = width - padding.left - padding.right + spacing;
    const float perColumn = std::max(spacing + grid.CellSize().x, 1.0f);
    // Truncated towards zero; a grid too narrow for one column has none rather than a negative count.
    return std::max(static_cast<int>(fitting / perColumn), 0);
}

}  // namespace Utils
