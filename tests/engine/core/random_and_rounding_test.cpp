/*
 * Checks three building blocks against fixed expectations: rounding to the nearest integer with
 * ties going to even, a seeded random source whose ranges leave out the upper bound, and a clock
 * that is moved by hand.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/rounding.h"

TEST(RoundToInt, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    // 2.5000002f is the next float above 2.5, so it is no longer a tie and goes up to 3.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{0.5f, 0},
                          Case{1.5f, 2}, Case{41.25f, 41}, Case{2.5000002f, 3}, Case{-0.4f, 0}, Case{7.0f, 7}}) {
        EXPECT_EQ(Engine::RoundToInt(c.value), c.expected) << c.value;
    }
}

TEST(Random, SeededSourcesRepeatAndRangesExcludeTheUpperBound) {
    Engine::Random a(42), b(42);
    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        const int x = a.Range(3, 8);
        ASSERT_EQ(x, b.Range(3, 8));
        ASSERT_GE(x, 3);
        ASSERT_LT(x, 8);
        ++seen[x - 3];
    }
    for (int count : seen) {
        EXPECT_GT(count, 850);  // each of five values about 1000 times
    }
    // An empty or reversed range gives back its lower bound instead of failing.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 1), 5);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    EXPECT_EQ(a.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(Clock, TestClockMovesOnlyWhenToldAndGivesLocalTime) {
    // 10:00 UTC plus the two-hour offset gives 12:00 local.
    Engine::TestClock clock(Engine::DateTime(2026, 6, 1, 10, 0, 0), Engine::TimeSpan(2, 0, 0));
    EXPECT_EQ(clock.UtcNow(), Engine::DateTime(2026, 6, 1, 10, 0, 0));
    EXPECT_EQ(clock.LocalNow(), Engine::DateTime(2026, 6, 1, 12, 0, 0));
    EXPECT_EQ(clock.LocalNow().Kind(), Engine::DateTimeKind::Local);
    clock.AdvanceSeconds(61);
    EXPECT_EQ(clock.UtcNow().Minute(), 1);
}
