/*
 * Checks how anchors, pivot, position and size delta turn into a rectangle on the screen, and how
 * points are mapped back into it. Most tests hang a child on a 400 x 200 panel and compare its
 * world corners with screen coordinates worked out by hand. Later ones turn or scale an object
 * through its transform, which changes the corners and the point conversions but not the layout
 * values. No test here refreshes the canvas: corners are read straight after a change and must
 * already reflect it.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/scene/math.h"
#include "ui_fixture.h"

using Engine::UI::Axis;
using Engine::UI::RectTransform;

namespace {

class RectTransformTest : public UiTest {
protected:
    // A 400 x 200 panel whose bottom-left corner is at (100, 50) on the screen.
    RectTransform* MakePanel() { return AddBox(Root(), "panel", 100, 50, 400, 200); }
};

// The anchors are fractions of the parent's box. The size delta is added to the distance between
// them, and the position moves the pivot away from the matching point between the anchors.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // Expected world (screen) corners of the child.
    glm::vec2 bottomLeft, topRight;
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
    // For the centred case the anchors meet at (100 + 200, 50 + 100) = (300, 150), and half of 100
    // x 40 on either side gives 250 .. 350 and 130 .. 170. For the insets, a delta of -20 leaves
    // 400 - 20 = 380 across, which a centred pivot splits into 10 at each side.
    const LayoutCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 40},
         {250, 130},
         {350, 170}},
        {"centred, pivot at its corner",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 5},
         {100, 40},
         {310, 155},
         {410, 195}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {500, 250}},
        {"stretched with 10 / 5 insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {110, 55},
         {490, 245}},
        {"stretched, shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, -20}, {0, 0}, {130, 30}, {530, 230}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20}, {110, 55}, {160, 75}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20}, {440, 225}, {490, 245}},
        {"top edge stretched, 30 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220}, {500, 250}},
        {"right half, pivot off-centre",
         {0.5f, 0},
         {1, 1},
         {0.25f, 0.75f},
         {0, 0},
         {0, 0},
         {300, 50},
         {500, 250}},
    };
    RectTransform* panel = MakePanel();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* child = AddRect(panel->GetTransform(), c.name, c.anchorMin, c.anchorMax, c.pivot,
                                       c.position, c.sizeDelta);
        auto corners = child->GetWorldCorners();
        // Corners run clockwise from the bottom left: bottom left, top left, top right, bottom
        // right.
        ExpectVec2Near(corners[0], c.bottomLeft);
        ExpectVec2Near(corners[1], {c.bottomLeft.x, c.topRight.y});
        ExpectVec2Near(corners[2], c.topRight);
        ExpectVec2Near(corners[3], {c.topRight.x, c.bottomLeft.y});
        // The local rectangle is the same box seen from the pivot.
        Engine::Rect rect = child->GetRect();
        glm::vec2 size = c.topRight - c.bottomLeft;
        EXPECT_NEAR(rect.width, size.x, kUiTolerance);
        EXPECT_NEAR(rect.height, size.y, kUiTolerance);
        // The pivot is the local origin, so the box starts at minus its share of the size: a pivot
        // x of 0.25 on a width of 200 gives -50.
        EXPECT_NEAR(rect.x, -c.pivot.x * size.x, kUiTolerance);
        EXPECT_NEAR(rect.y, -c.pivot.y * size.y, kUiTolerance);
    }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    RectTransform* panel = MakePanel();
    RectTransform* fill =
        AddRect(panel->GetTransform(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* corner =
        AddRect(panel->GetTransform(), "corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    // The panel's pivot is its bottom-left corner, so that corner stays at (100, 50) and the top
    // right moves to (700, 350). The children's own values are untouched.
    panel->SetSizeDelta({600, 300});

    auto fillCorners = fill->GetWorldCorners();
    ExpectVec2Near(fillCorners[0], {100, 50});
    ExpectVec2Near(fillCorners[2], {700, 350});
    ExpectVec2Near(corner->GetWorldCorners()[2], {700, 350});
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    RectTransform* panel = MakePanel();
    RectTransform* bar =
        AddRect(panel->GetTransform(), "bar", {0.25f, 0}, {0.75f, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    bar->SetSizeWithCurrentAnchors(Axis::Horizontal, 50);
    bar->SetSizeWithCurrentAnchors(Axis::Vertical, 20);

    EXPECT_EQ(bar->AnchorMin(), glm::vec2(0.25f, 0));
    EXPECT_EQ(bar->AnchorMax(), glm::vec2(0.75f, 1));
    // The anchors span half of the panel's 400 and all of its 200, so 200 each way. The delta is
    // what remains of the wanted size after that span, and it is negative when the bar is smaller.
    ExpectVec2Near(bar->SizeDelta(), {50 - 200, 20 - 200});
    ExpectVec2Near(bar->Size(), {50, 20});
    // Pivot on the left edge, at the anchors' left: the bar grows to the right from there.
    auto corners = bar->GetWorldCorners();
    // The left anchor lies at 100 + 0.25 x 400 = 200. Vertically the pivot is at mid-height, 150,
    // with 10 on either side.
    ExpectVec2Near(corners[0], {200, 140});
    ExpectVec2Near(corners[2], {250, 160});
}

TEST_F(RectTransformTest, WorldCornersTurnAndScaleWithTheParent) {
    // The same panel, pivot at its centre: it turns about (300, 150).
    RectTransform* panel = AddRect(Root(), "panel", {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 150}, {400, 200});
    RectTransform* child =
        AddRect(panel->GetTransform(), "child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
    // Turned a quarter about the view axis and doubled: the 40 x 20 box stands 40 wide, 80 tall.
    panel->GetTransform()->SetLocalRotation(Engine::Math::Euler(0, 0, 90));
    // Rotation and scale belong to the panel alone; the child inherits both through its parent.
    panel->GetTransform()->SetLocalScale(glm::vec3(2.0f));

    auto corners = child->GetWorldCorners();
    // The panel's pivot (its centre, (300, 150)) stays where the layout put it.
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    ExpectVec3Near(centre, {300, 150, 0});
    // Bottom-left of the child's own space is now at the lower right on the screen.
    ExpectVec3Near(corners[0], {320, 110, 0});
    // The child's corner (20, 10) turns to (-10, 20), doubles to (-20, 40) and lands at (280,
    // 190).
    ExpectVec3Near(corners[2], {280, 190, 0});
    // These two points tell the turned box from an unturned one. Doubled but not turned, it would
    // cover 260 .. 340 by 130 .. 170, missing the first point and holding the second.
    EXPECT_TRUE(child->ContainsScreenPoint({300, 185}));
    EXPECT_FALSE(child->ContainsScreenPoint({335, 150}));
}

TEST_F(RectTransformTest, PointsConvertBetweenObjectsLocalSpaces) {
    RectTransform* left = AddBox(Root(), "left", 0, 0, 100, 100);
    RectTransform* right = AddBox(Root(), "right", 500, 300, 100, 100);
    right->GetTransform()->SetLocalScale(glm::vec3(0.5f));

    // left's pivot is its bottom-left corner (0, 0); right's is (500, 300), at half scale.
    ExpectVec3Near(left->LocalPointTo(*right, {10, 20, 0}), {-980, -560, 0});
    // The way back must undo the first conversion exactly. There, (10 - 500) / 0.5 = -980 and (20
    // - 300) / 0.5 = -560.
    ExpectVec3Near(right->LocalPointTo(*left, {-980, -560, 0}), {10, 20, 0});
    glm::vec2 local;
    ASSERT_TRUE(right->ScreenPointToLocal({510, 320}, local));
    // The offset of (10, 20) from the pivot is divided by the half scale, giving (20, 40).
    ExpectVec2Near(local, {20, 40});
}

TEST_F(RectTransformTest, ARectangleEdgeOnToTheScreenMapsNoPoint) {
    RectTransform* panel = MakePanel();
    // A quarter turn about the vertical axis flattens the panel to a line on the screen, so a
    // screen point no longer has one matching local point. The conversion reports that by
    // returning false, and the hit test must then answer no.
    panel->GetTransform()->SetLocalRotation(Engine::Math::Euler(0, 90, 0));
    glm::vec2 local;
    EXPECT_FALSE(panel->ScreenPointToLocal({300, 150}, local));
    EXPECT_FALSE(panel->ContainsScreenPoint({300, 150}));
}

}  // namespace
