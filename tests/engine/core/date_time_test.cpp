/*
 * Pins down the calendar and time span arithmetic, which counts in ticks of 100 ns from the start
 * of year 1. Impossible dates passed to the constructor throw, unreadable text gives an empty
 * result, and steps beyond the range stop at its ends. The fixture at the bottom covers those
 * ends, first for single dates and spans and then for a test clock that is advanced past them
 * repeatedly.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/clock.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

TEST(DateTime, UnixEpochAndCalendarAgree) {
    const DateTime epoch(1970, 1, 1);
    EXPECT_EQ(epoch.Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(0), epoch);
    // The day after a leap day in a century year: 10957 days up to 2000 plus 31 + 29 make 11017,
    // times 86400 seconds.
    EXPECT_EQ(DateTime(2000, 3, 1).ToUnixSeconds(), 951868800);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'798'000'000'123).ToUnixMilliseconds(), 1'798'000'000'123);
    // Half a second before the epoch is -0.5 s, which rounds down to -1; cutting off the fraction
    // would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
}

TEST(DateTime, CalendarFieldsRoundTripAcrossLeapDays) {
    struct Case {
        int y, m, d, h, mi, s;
    };
    // Century years are leap years only when divisible by 400: in 1900, March 1 follows February
    // 28, while 2000 has a 29th.
    for (const Case& c : {Case{1, 1, 1, 0, 0, 0}, Case{2024, 2, 29, 23, 59, 59}, Case{1900, 3, 1, 12, 0, 0},
                          Case{2000, 2, 29, 6, 30, 15}, Case{9999, 12, 31, 23, 59, 59}}) {
        const DateTime t(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // A second has 10,000,000 ticks, so the last tick of the range lies 9,999,999 after the start
    // of its last second.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + 9'999'999, DateTime::MaxTicks);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // Steps past the end saturate instead (ClockAtTheEndsOfTime below).
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
}

TEST(DateTime, Iso8601TextRoundTripsAndParsesOffsets) {
    const DateTime t = DateTime(2026, 12, 23, 3, 7, 18).AddTicks(1234567);
    EXPECT_EQ(t.ToIso8601(), "2026-12-23T03:07:18.1234567Z");
    EXPECT_EQ(DateTime::ParseIso8601(t.ToIso8601()), t);
    // The offset is subtracted to reach UTC: 05:07:18 at +02:00 is 03:07:18. The next line adds
    // two hours for a negative offset, and also leaves out the seconds and the offset's colon.
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23T05:07:18+02:00"), DateTime(2026, 12, 23, 3, 7, 18));
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23T01:07-0200"), DateTime(2026, 12, 23, 3, 7, 0));
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23"), DateTime(2026, 12, 23));
    // The last entry is well formed, but its offset would move it an hour before the start of the
    // range. Parsing rejects that instead of saturating.
    for (const char* bad : {"", "2026-13-01", "2026-02-30T00:00", "2026-01-01T24:00", "2026-01-01x", "20260101",
                            "2026-01-01T00:00:00.", "0001-01-01T00:00+01:00"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
    }
}

TEST(DateTime, ArithmeticAndDayOfWeek) {
    const DateTime a(2026, 12, 31, 23, 0, 0);
    const DateTime b = a + TimeSpan::FromHours(1.5);
    EXPECT_EQ(b, DateTime(2027, 1, 1, 0, 30, 0));
    EXPECT_EQ((b - a).TotalMinutes(), 90.0);
    EXPECT_LT(a, b);
    // Days of the week count from Sunday as 0.
    EXPECT_EQ(DateTime(2026, 12, 23).DayOfWeek(), 3);  // a Wednesday
    EXPECT_EQ(b.Date(), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
}

TEST(TimeSpan, ComponentsTruncateAndTotalsAreExact) {
    // The number of arguments decides their meaning: four are days, hours, minutes and seconds,
    // three start at hours, and a single one is a count of ticks.
    const TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1);  // half a tick rounds to the nearest
    // The components of a negative span carry its sign.
    EXPECT_EQ((-TimeSpan::FromMinutes(2)).Minutes(), -2);
}

// ---- The ends of the calendar ----

// A clock set close to year 9999, or stepped by absurd amounts, must stay usable: every step saturates
// at the ends of the range instead of throwing out of the frame loop.
class ClockAtTheEndsOfTime : public ::testing::Test {
protected:
    static constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();
    static constexpr int64_t kMinTicks = std::numeric_limits<int64_t>::min();
    const DateTime lastSecond = DateTime::ParseIso8601("9999-12-31T23:59:30Z").value();
};

TEST_F(ClockAtTheEndsOfTime, DateTimeStepsSaturateAtBothEnds) {
    struct Case {
        const char* what;
        DateTime from;
        TimeSpan step;
        DateTime expected;
    };
    const Case cases[] = {
        {"30 s before the end, plus a minute", lastSecond, TimeSpan(0, 1, 0), DateTime::MaxValue()},
        {"the end plus a tick", DateTime::MaxValue(), TimeSpan(1), DateTime::MaxValue()},
        {"the end plus the longest span", DateTime::MaxValue(), TimeSpan(kMaxTicks), DateTime::MaxValue()},
        {"the start minus a second", DateTime::MinValue(), TimeSpan(0, 0, -1), DateTime::MinValue()},
        {"the start plus the most negative span", DateTime::MinValue(), TimeSpan(kMinTicks),
         DateTime::MinValue()},
        {"inside the range is exact", lastSecond, TimeSpan(0, 0, 29), lastSecond.AddTicks(29 * 10'000'000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DateTime result;
        EXPECT_NO_THROW(result = c.from + c.step);
        EXPECT_EQ(result, c.expected);
        // Subtracting the negated step must match adding it. For the most negative span the
        // negation itself saturates to the longest one, and the result still stops at the start.
        EXPECT_NO_THROW(result = c.from - -c.step);
        EXPECT_EQ(result, c.expected);
    }
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1e308), DateTime::MaxValue());
    // Saturating must keep the kind as well as the ticks.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(kMaxTicks).Kind(), Engine::DateTimeKind::Utc);
}

TEST_F(ClockAtTheEndsOfTime, SpansFromHugeOrInvalidAmountsSaturate) {
    struct Case {
        double seconds;
        int64_t ticks;
    };
    // The limit is about 9.22e18 ticks, or 9.22e11 s, so 1e12 s is already beyond it, while 1e7 s
    // is exactly 1e14 ticks. NaN has no nearest end and becomes zero.
    const Case cases[] = {
        {1e12, kMaxTicks},  // 31,700 years: past the range
        {1e308, kMaxTicks},
        {-1e308, kMinTicks},
        {std::numeric_limits<double>::infinity(), kMaxTicks},
        {-std::numeric_limits<double>::infinity(), kMinTicks},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e-300, 0},
        {1e7, 100'000'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        TimeSpan span;
        EXPECT_NO_THROW(span = TimeSpan::FromSeconds(c.seconds));
        EXPECT_EQ(span.Ticks(), c.ticks);
    }
    // Sums of spans saturate too, and so does the negation of the most negative one.
    EXPECT_EQ((TimeSpan(kMaxTicks) + TimeSpan(1)).Ticks(), kMaxTicks);
    EXPECT_EQ((TimeSpan(kMinTicks) - TimeSpan(1)).Ticks(), kMinTicks);
    EXPECT_EQ((-TimeSpan(kMinTicks)).Ticks(), kMaxTicks);
}

TEST_F(ClockAtTheEndsOfTime, ATestClockStaysAtTheEndOfTime) {
    Engine::TestClock clock(lastSecond, TimeSpan(2, 0, 0));
    for (int frame = 0; frame < 100; ++frame) {
        // A step of 1e7 s is about 116 days, so the first one already passes the end; the other 99
        // check that the clock stays there.
        ASSERT_NO_THROW(clock.AdvanceSeconds(1e7));
    }
    EXPECT_EQ(clock.UtcNow(), DateTime::MaxValue());
    ASSERT_NO_THROW(clock.AdvanceSeconds(1e12));
    EXPECT_EQ(clock.UtcNow(), DateTime::MaxValue());
    DateTime local;
    EXPECT_NO_THROW(local = clock.LocalNow());
    EXPECT_EQ(local, DateTime::MaxValue());
}
