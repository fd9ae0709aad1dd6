// Questions about layouts that screens ask before they fill them.
#pragma once

namespace Engine::UI {
class GridLayoutGroup;
}

namespace Utils {

class LayoutUtils {
public:
    LayoutUtils() = delete;

    // The columns that fit across the grid's rectangle inside its left and right padding: the padded
    // width plus one spacing, over one cell and one spacing (at least 1 pixel), whole columns only.
    // 0 when not even one fits or the grid has no rectangle.
    static int GetGridSizeHorizontal(const Engine::UI::GridLayoutGroup& grid);
};

}  // namespace Utils
