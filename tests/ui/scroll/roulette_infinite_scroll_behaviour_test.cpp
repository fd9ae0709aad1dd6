#include "ui/scroll/roulette_infinite_scroll_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/runtime.h"
#include "scroll_fixture.h"

using Utils::RouletteInfiniteScrollBehaviour;
using State = Utils::RouletteInfiniteScrollBehaviour::State;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Nine cells of 350: three copies of three items, one copy 1050 wide.
class RouletteTest : public ScrollFixture {
protected:
    RouletteTest() {
        wheel = viewportObject->AddComponent<RouletteInfiniteScrollBehaviour>();
        wheel->UnitCount = 9;
        wheel->OnSnapPositionChanged = [this](int item) { events.push_back("snap " + std::to_string(item)); };
    }
    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            wheel->Step(dt);
        }
    }
    // A drag that ends after moving the content by dx over the last frame of length dt.
    void Flick(float dx, float dt) {
        wheel->OnBeginDrag(pointer);
        SetX(X() + dx);
        wheel->Step(dt);
        wheel->OnEndDrag(pointer);
    }

    RouletteInfiniteScrollBehaviour* wheel = nullptr;
    std::vector<std::string> events;
};

TEST_F(RouletteTest, TargetIndexIsClampedWrappedAndPlacedInACopy) {
    EXPECT_FLOAT_EQ(wheel->BlockWidth(), 1050);
    struct Case {
        float x;
        int index;
        bool closest;
        int item;
        int cell;
    };
    const Case cases[] = {
        {0, 4, false, 1, 4},     // the middle copy
        {0, 12, false, 2, 5},    // clamped to the last cell 8, item 2
        {0, -5, false, 0, 3},    // clamped to cell 0
        {-2400, 1, true, 1, 7},  // the last copy is nearest
        {-1300, 7, true, 1, 4},  // item 1 of the middle copy is nearest
        {-875, 1, true, 1, 1},   // cells 1 and 4 equally far: the first copy wins
    };
    for (const Case& c : cases) {
        SetX(c.x);
        wheel->SetTargetIndex(c.index, c.closest);
        EXPECT_EQ(wheel->TargetIndex(), c.item) << c.index;
        EXPECT_EQ(wheel->ScrollTargetIndex(), c.cell) << c.index;
    }
}

TEST_F(RouletteTest, ScrollToTargetEasesOntoTheMiddleCopy) {
    Run(5);  // resting on item 0 from the start: nothing to report
    EXPECT_TRUE(events.empty());
    SetX(-1050);
    wheel->ScrollToTargetIndex(2);
    Run(600);
    EXPECT_NEAR(X(), -1750, 0.5f);
    EXPECT_EQ(wheel->ScrollTargetIndex(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"snap 2"}));
}

TEST_F(RouletteTest, SlowFlickSettlesOnTheNearestCellAndReportsOnlyChanges) {
    SetX(-700);
    Flick(-5, 0.5f);  // 10 units per second: too slow to spin
    EXPECT_EQ(wheel->CurrentState(), State::FreeSpin);
    EXPECT_FLOAT_EQ(wheel->ScrollSpeed(), 10);
    wheel->Step(kFrame);
    EXPECT_EQ(wheel->CurrentState(), State::ScrollToIndex);
    EXPECT_EQ(wheel->TargetIndex(), 2);
    Run(600);
    EXPECT_NEAR(X(), -1750, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"snap 2"}));

    // Back onto the same item: silent, unless the last report is forgotten.
    Flick(2, 0.5f);
    Run(600);
    EXPECT_EQ(events.size(), 1u);
    wheel->InvalidateCallbackState();
    Run(2);
    EXPECT_EQ(events, (std::vector<std::string>{"snap 2", "snap 2"}));
}

TEST_F(RouletteTest, FastFlickSpinsFreelyThenSettles) {
    int dragStarts = 0;
    wheel->OnDragStarted = [&] { ++dragStarts; };
    SetX(-1400);
    Flick(-30, kFrame);  // 1800 units per second
    EXPECT_EQ(dragStarts, 1);
    EXPECT_NEAR(wheel->ScrollSpeed(), 1800, 1);
    // A long hitch counts as a tenth of a second: speed 1782 over 0.1 s.
    const float before = X();
    wheel->Step(5.0f);
    EXPECT_NEAR(X(), before - 178.2f, 0.05f);
    Run(60 * 60);
    EXPECT_EQ(wheel->CurrentState(), State::ScrollToIndex);
    const float cells = -X() / 350.0f;
    EXPECT_NEAR(cells, std::round(cells), 0.01f);
    EXPECT_GE(-X(), 1050 - 0.5f);
    EXPECT_LE(-X(), 2100 + 0.5f);
}

TEST_F(RouletteTest, SelfSpinningStaysWithinOneCopy) {
    wheel->StartInfiniteScrolling();
    EXPECT_FALSE(wheel->IsScrollRectActive());
    for (int i = 0; i < 60 * 30; ++i) {
        wheel->Step(kFrame);
        EXPECT_GT(X(), -2100);
        ASSERT_LE(X(), -1050);
    }
    EXPECT_NEAR(wheel->ScrollSpeed(), 100, 0.01f);
    EXPECT_EQ(wheel->CurrentState(), State::InfiniteScrolling);
    wheel->SetScrollRectActive(true);
    EXPECT_TRUE(scroll->Enabled());
}

TEST_F(RouletteTest, RequestedStopCallsBackOnceThenRestsOnTheTarget) {
    for (int seed = 1; seed <= 12; ++seed) {
        Engine::Runtime::Current().Random().Seed(seed);
        SetX(0);
        events.clear();
        wheel->InvalidateCallbackState();
        const int target = seed % 3;
        wheel->StartInfiniteScrolling();
        Run(60 * 3);
        wheel->StopInfiniteScrollingAtTargetIndex(target, [this] { events.push_back("stopped"); });
        bool braked = false;
        for (int i = 0; i < 60 * 120 && wheel->CurrentState() != State::ScrollToIndex; ++i) {
            wheel->Step(kFrame);
            braked = braked || wheel->CurrentState() == State::Stopping;
            ASSERT_GT(X(), -2100);
            ASSERT_LE(X(), -1050);
        }
        EXPECT_TRUE(braked) << seed;
        ASSERT_EQ(wheel->CurrentState(), State::ScrollToIndex) << seed;
        Run(60 * 10);
        EXPECT_NEAR(X(), -350.0f * (3 + target), 0.5f) << seed;
        EXPECT_EQ(events, (std::vector<std::string>{"stopped", "snap " + std::to_string(target)})) << seed;
    }
}

// Braking too soft to stop in time (none at all, or half of what is needed) still ends where the
// wheel passes the stop point again, at most one turn after braking began.
TEST_F(RouletteTest, BrakingEndsWhereTheStopPointIsPassed) {
    for (float softness : {-1.0f, -0.5f}) {
        SCOPED_TRACE(testing::Message() << "braking softness " << softness);
        Engine::Runtime::Current().Random().Seed(3);
        SetX(0);
        events.clear();
        wheel->BreakingSoftness = softness;
        wheel->StartInfiniteScrolling();
        Run(60 * 3);
        wheel->StopInfiniteScrollingAtTargetIndex(1, [this] { events.push_back("stopped"); });
        for (int i = 0; i < 60 * 60 && wheel->CurrentState() != State::Stopping; ++i) {
            wheel->Step(kFrame);
        }
        ASSERT_EQ(wheel->CurrentState(), State::Stopping);
        float travelled = 0.0f;
        for (int i = 0; i < 60 * 60 && wheel->CurrentState() == State::Stopping; ++i) {
            const float before = X();
            wheel->Step(kFrame);
            float moved = before - X();
            if (moved < -1.0f) {
                moved += wheel->BlockWidth();  // the content jumped back into the middle copy
            }
            travelled += moved;
        }
        ASSERT_EQ(wheel->CurrentState(), State::ScrollToIndex);
        EXPECT_LE(travelled, wheel->BlockWidth() + 100.0f * kFrame);
        Run(60 * 10);
        EXPECT_NEAR(X(), -350.0f * 4, 0.5f);
        EXPECT_EQ(events, (std::vector<std::string>{"stopped", "snap 1"}));
        wheel->InvalidateCallbackState();
    }
}

TEST_F(RouletteTest, DraggingOnlyTracksTheContent) {
    wheel->StartInfiniteScrolling();
    Run(30);
    wheel->OnBeginDrag(pointer);
    EXPECT_EQ(wheel->CurrentState(), State::Dragging);
    const float x = X();
    Run(30);
    EXPECT_FLOAT_EQ(X(), x);
    wheel->Step(0.0f);  // a frame without time keeps the drag speed finite
    wheel->OnEndDrag(pointer);
    EXPECT_FLOAT_EQ(wheel->ScrollSpeed(), 0.0f);
}

}  // namespace
