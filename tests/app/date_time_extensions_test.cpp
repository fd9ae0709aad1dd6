/*
 * Checks that truncation rounds a date down to a multiple of a tick resolution, keeps its kind,
 * and throws for a resolution of zero or less.
 */
#include "app/utils/date_time_extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Utils::DateTimeExtensions;

namespace {

TEST(DateTimeExtensions, TruncateDropsTheRemainderOfTheResolution) {
    const struct {
        int64_t ticks;
        int64_t resolution;
        int64_t expected;
    } cases[] = {
        {0, 7, 0},
        {13, 5, 10},
        {15, 5, 15},
        {123'456'789, 1, 123'456'789},
        {123'456'789, TimeSpan::TicksPerSecond, 120'000'000},
        {DateTime::MaxTicks, TimeSpan::TicksPerDay, DateTime::MaxTicks - (TimeSpan::TicksPerDay - 1)},
    };
    // With 10,000,000 ticks to a second, 123,456,789 leaves a remainder of 3,456,789 and truncates
    // to 120,000,000. The last row starts from the final tick of a day, so the remainder is the
    // largest a day allows.
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeExtensions::Truncate(DateTime(c.ticks), c.resolution).Ticks(), c.expected)
            << c.ticks << " by " << c.resolution;
    }
}

TEST(DateTimeExtensions, TruncateKeepsTheKind) {
    const DateTime local(2026, 3, 4, 5, 6, 7, 890, DateTimeKind::Local);
    const DateTime truncated = DateTimeExtensions::TruncateToSeconds(local);
    // The expected date names no kind, so the kind gets its own check below.
    EXPECT_EQ(truncated, DateTime(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(truncated.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTimeExtensions::Truncate(local, TimeSpan::TicksPerHour).Kind(), DateTimeKind::Local);
}

TEST(DateTimeExtensions, TruncateToSecondsLeavesWholeSecondsAlone) {
    const DateTime whole(2026, 3, 4, 5, 6, 7);
    EXPECT_EQ(DateTimeExtensions::TruncateToSeconds(whole), whole);
    // One tick short of the next second must still fall back: truncation never rounds up.
    EXPECT_EQ(DateTimeExtensions::TruncateToSeconds(whole.AddTicks(TimeSpan::TicksPerSecond - 1)), whole);
}

TEST(DateTimeExtensions, TruncateRejectsAResolutionThatIsNotPositive) {
    const DateTime date(2026, 3, 4);
    EXPECT_THROW(DateTimeExtensions::Truncate(date, 0), std::invalid_argument);
    EXPECT_THROW(DateTimeExtensions::Truncate(date, -10), std::invalid_argument);
}

}  // namespace
