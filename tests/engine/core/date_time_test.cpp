#include "engine/core/date_time.h"

#include <gtest/gtest.h>

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

TEST(DateTime, UnixEpochAndCalendarAgree) {
    const DateTime epoch(1970, 1, 1);
    EXPECT_EQ(epoch.Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(0), epoch);
    EXPECT_EQ(DateTime(2000, 3, 1).ToUnixSeconds(), 951868800);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'798'000'000'123).ToUnixMilliseconds(), 1'798'000'000'123);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
}

TEST(DateTime, CalendarFieldsRoundTripAcrossLeapDays) {
    struct Case {
        int y, m, d, h, mi, s;
    };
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
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + 9'999'999, DateTime::MaxTicks);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
}

TEST(DateTime, Iso8601TextRoundTripsAndParsesOffsets) {
    const DateTime t = DateTime(2026, 12, 23, 3, 7, 18).AddTicks(1234567);
    EXPECT_EQ(t.ToIso8601(), "2026-12-23T03:07:18.1234567Z");
    EXPECT_EQ(DateTime::ParseIso8601(t.ToIso8601()), t);
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23T05:07:18+02:00"), DateTime(2026, 12, 23, 3, 7, 18));
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23T01:07-0200"), DateTime(2026, 12, 23, 3, 7, 0));
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-23"), DateTime(2026, 12, 23));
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
    EXPECT_EQ(DateTime(2026, 12, 23).DayOfWeek(), 3);  // a Wednesday
    EXPECT_EQ(b.Date(), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
}

TEST(TimeSpan, ComponentsTruncateAndTotalsAreExact) {
    const TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1);  // half a tick rounds to the nearest
    EXPECT_EQ((-TimeSpan::FromMinutes(2)).Minutes(), -2);
}
