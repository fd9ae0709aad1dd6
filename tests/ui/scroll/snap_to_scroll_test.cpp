/*
 * Steps a snapping scroll component by hand and checks how a release turns the content's position
 * into a cell, how the strip eases there and which arrivals are reported. Ending a drag or calling
 * SetTargetIndex chooses the cell; Step then moves the content towards that cell's position along
 * the axis of the scroll direction. The listener hears of a settled cell only when it differs from
 * the last one reported.
 */
#include "ui/scroll/snap_to_scroll.h"

#include <gtest/gtest.h>

#include <vector>

#include "scroll_fixture.h"

using Utils::SnapToScroll;

namespace {

class SnapToScrollTest : public ScrollFixture {
protected:
    SnapToScrollTest() {
        snap = viewportObject->AddComponent<SnapToScroll>();
        snap->OnSnapPositionChanged = [this](int index) { reported.push_back(index); };
    }
    // Runs frames until the strip has settled (or gives up).
    void Settle(int frames = 200) {
        // The default 200 steps of 0.05 s make 10 simulated seconds. Each step covers half of the
        // remaining distance, so that is ample even for the whole strip.
        for (int i = 0; i < frames; ++i) {
            snap->Step(0.05f);
        }
    }
    // Begins and ends a drag without moving anything, so the chosen cell depends only on where the
    // test has put the content.
    void Release() {
        snap->OnBeginDrag(pointer);
        snap->OnEndDrag(pointer);
    }

    SnapToScroll* snap = nullptr;
    std::vector<int> reported;
};

TEST_F(SnapToScrollTest, CellPositionsFollowTheDirection) {
    struct Case {
        SnapToScroll::Direction direction;
        float offset;
        int index;
        float position;
    };
    // The position is 350 times the index, negative for LeftToRight and TopToBottom and positive
    // for the other two, minus the offset: -700 - 10 = -710, and 350 - 10 = 340.
    const Case cases[] = {
        {SnapToScroll::Direction::LeftToRight, 0, 2, -700},
        {SnapToScroll::Direction::TopToBottom, 10, 2, -710},
        {SnapToScroll::Direction::RightToLeft, 0, 2, 700},
        {SnapToScroll::Direction::BottomToTop, 10, 1, 340},
    };
    for (const Case& c : cases) {
        snap->ScrollDirection = c.direction;
        snap->Offset = c.offset;
        EXPECT_FLOAT_EQ(snap->GetPositionOfIndex(c.index), c.position) << static_cast<int>(c.direction);
    }
    // A value that matches no direction must throw from the position lookup and also from a
    // release, which needs the direction to choose a cell.
    snap->ScrollDirection = static_cast<SnapToScroll::Direction>(4);
    EXPECT_THROW(snap->GetPositionOfIndex(0), std::out_of_range);
    EXPECT_THROW(Release(), std::out_of_range);
}

TEST_F(SnapToScrollTest, ReleasePicksTheNearestCellAndEasesOntoIt) {
    SetX(-880);  // 2.51 cells along
    SetY(42);
    Release();
    EXPECT_EQ(snap->TargetIndex(), 3);
    // The step covers 10 * 0.05 = 0.5 of the distance, from -880 to -965 on the way to -1050.
    snap->Step(0.05f);
    // Half of the way in one frame at 10 per second, the other axis untouched.
    EXPECT_NEAR(X(), -880 + (-1050 + 880) * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Y(), 42);
    Settle();
    EXPECT_NEAR(X(), -1050, 0.1f);
    EXPECT_EQ(reported, (std::vector<int>{3}));
}

TEST_F(SnapToScrollTest, ReleaseIndexPerDirectionIsRoundedHalfToEvenAndClamped) {
    struct Case {
        SnapToScroll::Direction direction;
        glm::vec2 position;
        int index;
    };
    // The sign that counts as forward depends on the direction: 700 is cell 2 for RightToLeft,
    // while 400 lies before cell 0 for LeftToRight. On the vertical axis, 1060 / 350 = 3.03 gives
    // 3 and 340 / 350 = 0.97 gives 1.
    const Case cases[] = {
        {SnapToScroll::Direction::LeftToRight, {-875, 0}, 2},   // 2.5 goes to the even neighbour
        {SnapToScroll::Direction::LeftToRight, {-1225, 0}, 4},  // 3.5 as well
        {SnapToScroll::Direction::LeftToRight, {-5000, 0}, 4},  // past the last cell
        {SnapToScroll::Direction::LeftToRight, {400, 0}, 0},    // dragged the wrong way: the first cell
        {SnapToScroll::Direction::RightToLeft, {700, 0}, 2},
        {SnapToScroll::Direction::BottomToTop, {0, 1060}, 3},
        {SnapToScroll::Direction::TopToBottom, {0, -340}, 1},
    };
    for (const Case& c : cases) {
        snap->ScrollDirection = c.direction;
        content->SetAnchoredPosition(c.position);
        Release();
        EXPECT_EQ(snap->TargetIndex(), c.index) << c.position.x << "," << c.position.y;
    }
}

// Every direction with and without an offset: a release on a cell, a little either side of it, or
// beyond either end of the strip picks the cell whose own position is nearest, within the strip.
TEST_F(SnapToScrollTest, ReleaseTakesTheCellWhosePositionIsNearest) {
    using Direction = SnapToScroll::Direction;
    struct Case {
        Direction direction;
        float offset;
    };
    const Case cases[] = {
        {Direction::LeftToRight, 0},   {Direction::LeftToRight, 100},  {Direction::RightToLeft, 0},
        {Direction::RightToLeft, 100}, {Direction::BottomToTop, 0},    {Direction::BottomToTop, 100},
        {Direction::TopToBottom, 0},   {Direction::TopToBottom, -100},
    };
    for (const Case& c : cases) {
        snap->ScrollDirection = c.direction;
        snap->Offset = c.offset;
        const bool horizontal = c.direction == Direction::LeftToRight || c.direction == Direction::RightToLeft;
        // One cell further along the strip, in content units.
        const float along = snap->GetPositionOfIndex(1) - snap->GetPositionOfIndex(0);
        struct LetGo {
            float cells;  // where the strip is let go, in cells from cell 0
            int index;
        };
        for (LetGo r : {LetGo{0, 0}, LetGo{2, 2}, LetGo{4, 4}, LetGo{1.4f, 1}, LetGo{2.6f, 3}, LetGo{-2, 0},
                        LetGo{-0.4f, 0}, LetGo{7, 4}}) {
            SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << ", offset "
                                            << c.offset << ", released " << r.cells << " cells along");
            // The offset is already part of cell 0's position and cancels out of the step between
            // cells. For LeftToRight with offset 100, 1.4 cells along is -100 - 490 = -590, which
            // must still give cell 1; ignoring the offset would read it as 1.69 and pick 2.
            const float at = snap->GetPositionOfIndex(0) + along * r.cells;
            content->SetAnchoredPosition(horizontal ? glm::vec2(at, 0) : glm::vec2(0, at));
            Release();
            EXPECT_EQ(snap->TargetIndex(), r.index);
        }
    }
}

TEST_F(SnapToScrollTest, VerticalStripEasesAlongY) {
    snap->ScrollDirection = SnapToScroll::Direction::BottomToTop;
    SetX(17);
    // Chooses the cell without a drag; for BottomToTop, cell 2 lies at +700 on y.
    snap->SetTargetIndex(2);
    Settle();
    EXPECT_NEAR(Y(), 700, 0.1f);
    EXPECT_FLOAT_EQ(X(), 17);
    EXPECT_EQ(reported, (std::vector<int>{2}));
}

TEST_F(SnapToScrollTest, DraggingHoldsTheStripStill) {
    // Between cell 1 at -350 and cell 2 at -700, so any easing during the drag would show as
    // movement.
    SetX(-500);
    snap->OnBeginDrag(pointer);
    Settle(10);
    EXPECT_FLOAT_EQ(X(), -500);
    EXPECT_TRUE(reported.empty());
}

TEST_F(SnapToScrollTest, ReportsOnlyChangesUnlessInvalidated) {
    Settle();  // resting on cell 0 from the start: already reported
    EXPECT_TRUE(reported.empty());
    // Forgetting the last report makes the resting strip announce cell 0 again, although it has
    // not moved.
    snap->InvalidateCallbackState();
    Settle();
    EXPECT_EQ(reported, (std::vector<int>{0}));
    // Clamped to the last cell, 4, so asking for 4 next changes nothing and adds no second report.
    // In the same way -3 below ends on cell 0.
    snap->SetTargetIndex(99);
    Settle();
    snap->SetTargetIndex(4);
    Settle();
    EXPECT_EQ(reported, (std::vector<int>{0, 4}));
    snap->SetTargetIndex(-3);
    Settle();
    EXPECT_EQ(reported, (std::vector<int>{0, 4, 0}));
}

TEST_F(SnapToScrollTest, SwitchesTheScrollViewInput) {
    EXPECT_TRUE(snap->IsScrollRectActive());
    // Switches the ScrollRect component itself off, and IsScrollRectActive follows its enabled
    // state.
    snap->SetScrollRectActive(false);
    EXPECT_FALSE(scroll->Enabled());
    EXPECT_FALSE(snap->IsScrollRectActive());
    snap->SetScrollRectActive(true);
    EXPECT_TRUE(scroll->Enabled());
}

}  // namespace
