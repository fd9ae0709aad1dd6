/*
 * Checks where the row, column and grid layouts put the children of one panel, and how large the
 * row says it wants to be. A test adds a group to the panel, sets its spacing, padding or
 * alignment, adds children and refreshes the canvas; only then are the children's corners read.
 * Positions are compared as offsets from the panel's top-left corner with y pointing down, so
 * expected values can be summed from padding, sizes and gaps in reading order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

using Engine::UI::GridLayoutGroup;
using Engine::UI::HorizontalLayoutGroup;
using Engine::UI::Padding;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Engine::UI::VerticalLayoutGroup;

namespace {

// A 400 x 300 panel with its bottom-left corner at the screen's origin, so top-left offsets read
// straight off the world corners: top-left of a child at (x, 300 - y).
class LayoutGroupTest : public UiTest {
protected:
    LayoutGroupTest() { panel = AddBox(Root(), "panel", 0, 0, 400, 300); }
    // Children of the given sizes with a centred pivot, so the layout must account for pivots.
    std::vector<RectTransform*> AddChildren(std::vector<glm::vec2> sizes) {
        std::vector<RectTransform*> children;
        for (glm::vec2 size : sizes) {
            children.push_back(AddRect(panel->GetTransform(), "child", {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0, 0}, size));
        }
        return children;
    }
    // The top-left corner of a child in offsets from the panel's top-left (x right, y down).
    glm::vec2 TopLeft(const RectTransform* child) {
        // Corner 1 is the top left. The 300 is the panel's height, so it has to change together
        // with the box made in the constructor.
        glm::vec3 corner = child->GetWorldCorners()[1];
        return {corner.x, 300.0f - corner.y};
    }

    RectTransform* panel = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalPlacesChildrenInARow) {
    struct Case {
        TextAnchor alignment;
        std::vector<glm::vec2> topLefts;
    };
    // Children 50 x 20, 100 x 40, 30 x 10; padding 10 left, 20 right, 5 top, 15 bottom; spacing 8.
    // Inner box: 370 x 280; the row takes 196.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {{10, 5}, {68, 5}, {176, 5}}},
        {TextAnchor::MiddleCenter, {{97, 135}, {155, 125}, {263, 140}}},
        {TextAnchor::LowerRight, {{184, 265}, {242, 245}, {350, 275}}},
    };
    auto* group = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding(Padding{10, 20, 5, 15});
    group->SetSpacing(8);
    auto children = AddChildren({{50, 20}, {100, 40}, {30, 10}});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->SetChildAlignment(c.alignment);
        // The new alignment has to be laid out before the corners are read, hence a refresh in
        // each pass.
        canvas->Refresh();
        for (std::size_t i = 0; i < children.size(); ++i) {
            ExpectVec2Near(TopLeft(children[i]), c.topLefts[i]);
        }
    }
    // Along the row, sizes and gaps add up: 50 + 100 + 30 + 2 x 8 = 196. Across it only the
    // tallest child counts. Padding is added to both.
    ExpectVec2Near(group->PreferredSize(), {196 + 30, 40 + 20});
}

TEST_F(LayoutGroupTest, VerticalStacksChildrenAndSkipsInactiveOnes) {
    auto* group = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding(Padding{10, 10, 10, 10});
    group->SetSpacing(5);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    auto children = AddChildren({{100, 30}, {60, 50}, {80, 20}});
    children[1]->GetGameObject()->SetActive(false);
    canvas->Refresh();

    ExpectVec2Near(TopLeft(children[0]), {150, 10});
    // The inactive child takes neither room nor a gap, so this one follows the first directly: 10
    // + 30 + 5 = 45.
    ExpectVec2Near(TopLeft(children[2]), {160, 45});

    children[1]->GetGameObject()->SetActive(true);
    canvas->Refresh();
    ExpectVec2Near(TopLeft(children[1]), {170, 45});
    // With the middle child back, its height and one more gap push this one down to 45 + 50 + 5 =
    // 100.
    ExpectVec2Near(TopLeft(children[2]), {160, 100});
}

TEST_F(LayoutGroupTest, GridFillsRowsOfEqualCells) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        int columns;
        // Top-left of the fifth child.
        glm::vec2 fifth;
    };
    // Cells 80 x 50, spacing 10 x 6, padding 20 all round: 360 inner width fits 4 columns (350).
    const Case cases[] = {
        {"flexible", GridLayoutGroup::Constraint::Flexible, 0, 4, {20, 76}},
        {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, 2, 2, {20, 132}},
        {"silly count", GridLayoutGroup::Constraint::FixedColumnCount, 0, 1, {20, 244}},
    };
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({80, 50});
    grid->SetSpacing({10, 6});
    grid->SetPadding(Padding{20, 20, 20, 20});
    auto children = AddChildren({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        canvas->Refresh();
        EXPECT_EQ(grid->ColumnsFor(5), c.columns);
        ExpectVec2Near(TopLeft(children[0]), {20, 20});
        ExpectVec2Near(TopLeft(children[1]), c.columns > 1 ? glm::vec2(110, 20) : glm::vec2(20, 76));
        ExpectVec2Near(TopLeft(children[4]), c.fifth);
        // The cell size replaces the 1 x 1 the child was made with.
        ExpectVec2Near(children[4]->Size(), {80, 50});
    }
}

TEST_F(LayoutGroupTest, GridCentresASmallBlock) {
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    auto children = AddChildren({{1, 1}, {1, 1}});
    canvas->Refresh();
    // Two cells, 200 x 100, in the middle of 400 x 300.
    ExpectVec2Near(TopLeft(children[0]), {100, 100});
    // The block is as wide as the two columns in use, not the four that would fit, so it starts at
    // (400 - 200) / 2 = 100.
    ExpectVec2Near(TopLeft(children[1]), {200, 100});
}

TEST_F(LayoutGroupTest, NestedGroupsLayOutParentsFirst) {
    auto* column = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(10);
    auto rows = AddChildren({{400, 100}, {400, 100}});
    auto* row = rows[1]->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildAlignment(TextAnchor::MiddleRight);
    auto* cell =
        AddRect(rows[1]->GetTransform(), "cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40});
    canvas->Refresh();
    // The second row starts at 100 + 10 = 110. Inside it the cell is centred in height, 110 + (100
    // - 40) / 2 = 140, and pushed right to 400 - 50 = 350. One refresh settles both levels.
    ExpectVec2Near(TopLeft(cell), {350, 140});
}

}  // namespace
