/*
 * Pins the text FormatUtils produces for amounts and time spans, and the text it accepts as
 * floats, integers and dates. Apart from the test of extreme doubles, every test walks a table of
 * cases through one static function and names the failing input, so a new case is one more row.
 * The formatting tests compare whole strings. The parsing tests come in pairs: one checks the
 * value parsed, the other that a refused text returns false and leaves the caller's variable as it
 * was.
 */
#include "app/utils/format_utils.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Utils::FormatUtils;

namespace {

// Shared by the two amount tables. Whole-number literals become doubles inside the braces, which
// compiles only while a double holds them exactly; 1.5e15 and 1e20 are written as doubles from the
// start.
struct AmountCase {
    double value;
    std::string expected;
};

// The unit is chosen from the unrounded value, then up to two decimals are kept and trailing zeros
// dropped. So 9999999 stays in thousands, 9999.999 rounds up and gives "10000K", while 10000000
// moves on to "10M". The same step recurs at 10000000000 for B and 10000000000000 for T. T is the
// last unit, so 1e20 simply grows more digits. Negative amounts mirror positive ones.
TEST(FormatUtils, FormatAmountAbbreviatesByThreshold) {
    const AmountCase cases[] = {
        {0, "0"},
        {9999, "9999"},
        {-9999, "-9999"},
        {9999.4, "10K"},  // above 9999, so already in thousands
        {10000, "10K"},
        {-10000, "-10K"},
        {12345, "12.35K"},
        {-12345, "-12.35K"},
        {12300, "12.3K"},
        {12344.999, "12.34K"},
        {1234567, "1234.57K"},
        {9999999, "10000K"},  // still in thousands up to 9999999
        {10000000, "10M"},
        {99999999, "100M"},
        {-25000000, "-25M"},
        {9999999999, "10000M"},
        {10000000000, "10B"},
        {1234567890123, "1234.57B"},
        {9999999999999, "10000B"},
        {10000000000000, "10T"},
        {-10000000000000, "-10T"},
        {1.5e15, "1500T"},
        {1e20, "100000000T"},
    };
    for (const AmountCase& c : cases) {
        EXPECT_EQ(FormatUtils::FormatAmount(c.value), c.expected) << "value " << c.value;
    }
}

// Amounts without a unit round to whole numbers, those with one to two decimals. Ties go away from
// zero as judged on the decimal digits, not on the binary value: 1000005000 is 1000.005M and gives
// "1000.01M". The sign is decided after rounding, so -0.5 keeps it as "-1" and -0.4 loses it.
TEST(FormatUtils, FormatAmountRoundsDecimalDigitsHalfAwayFromZero) {
    const AmountCase cases[] = {
        {0.5, "1"},
        {1.5, "2"},
        {2.5, "3"},  // not to even
        {-0.5, "-1"},
        {-0.4, "0"},  // no "-0"
        {-0.0, "0"},
        {0.04, "0"},
        {0.96, "1"},
        {1005, "1005"},
        {10005, "10.01K"},  // 10.005 as a double is a hair below; the text rounds up
        {10015, "10.02K"},
        {-10005, "-10.01K"},
        {10004.999, "10K"},
        // A sum a hair below 10015 reads as 10015 does.
        {10014.999999999998, "10.02K"},
        {12345.5, "12.35K"},
        {1000005000, "1000.01M"},
        {999995, "1000K"},  // the carry reaches the integer part
    };
    for (const AmountCase& c : cases) {
        EXPECT_EQ(FormatUtils::FormatAmount(c.value), c.expected) << "value " << c.value;
    }
}

// Dividing 1e300 by 1e12 leaves 1e288, hence a 1 and 288 zeros: the digits past a double's
// precision must be zeros, not its exact binary expansion. For the lowest double only the sign and
// four leading digits are compared. NaN and the infinities come out as words without a unit.
TEST(FormatUtils, FormatAmountAcceptsEveryDouble) {
    EXPECT_EQ(FormatUtils::FormatAmount(1e300), "1" + std::string(288, '0') + "T");
    EXPECT_EQ(FormatUtils::FormatAmount(-std::numeric_limits<double>::max()).substr(0, 5), "-1797");
    EXPECT_EQ(FormatUtils::FormatAmount(std::numeric_limits<double>::denorm_min()), "0");
    EXPECT_EQ(FormatUtils::FormatAmount(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatUtils::FormatAmount(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FormatUtils::FormatAmount(-std::numeric_limits<double>::infinity()), "-Infinity");
}

// Shared by both time tables. A failure prints the span's ticks, since the expected text alone
// does not identify the span.
struct TimeCase {
    TimeSpan span;
    std::string expected;
};

// The first non-zero unit is shown with the one below it, even when that one is zero: 1 day 30
// minutes gives "1d 0h" and the minutes are lost. Under a minute only seconds remain. A negative
// span gets one sign in front. The last case is the lowest tick count, whose magnitude does not
// fit in int64_t, so simply negating it would overflow.
TEST(FormatUtils, FormatTimeShowsTheTwoLargestUnits) {
    const TimeCase cases[] = {
        {TimeSpan(1, 0, 0), "1h 0m"},
        {TimeSpan(0, 0, 59), "59s"},
        {TimeSpan(1, 0, 30, 0), "1d 0h"},
        {TimeSpan(0, 4, 0), "4m 0s"},
        {TimeSpan(2, 3, 0, 0), "2d 3h"},
        {TimeSpan(1, 5, 59), "1h 5m"},
        {TimeSpan::Zero(), "0s"},
        {TimeSpan(0, 0, 9) + TimeSpan::FromMilliseconds(999), "9s"},  // dropped, not rounded
        {TimeSpan(1, 59, 59) + TimeSpan::FromMilliseconds(999), "1h 59m"},
        {TimeSpan(400, 23, 0, 0), "400d 23h"},
        {-TimeSpan(0, 1, 30), "-1m 30s"},
        {TimeSpan(std::numeric_limits<int64_t>::min()), "-10675199d 2h"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(FormatUtils::FormatTime(c.span), c.expected) << "ticks " << c.span.Ticks();
    }
}

// Zero units are skipped here instead of being shown, so 1 hour 5 seconds gives "1h 5s". An empty
// text does not mean a zero span: exactly one day and 999 milliseconds give it too.
TEST(FormatUtils, FormatTimeValidOnlyShowsNonZeroHoursMinutesSeconds) {
    const TimeCase cases[] = {
        {TimeSpan(12, 34, 56), "12h 34m 56s"},
        {TimeSpan(1, 0, 5), "1h 5s"},
        {TimeSpan(0, 30, 0), "30m"},
        {TimeSpan(1, 2, 3, 4), "2h 3m 4s"},  // days are not shown
        {TimeSpan(1, 0, 0, 0), ""},
        {TimeSpan::Zero(), ""},
        {TimeSpan::FromMilliseconds(999), ""},
        {-TimeSpan(0, 1, 5), "-1m 5s"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(FormatUtils::FormatTimeValidOnly(c.span), c.expected) << "ticks " << c.span.Ticks();
    }
}

// Surrounding white space, one leading sign, an exponent in either case and a missing digit group
// on one side of the point are all accepted. Underflow is a success: 1e-50 is too small for a
// float and reads as 0. The last row is the largest finite float.
TEST(FormatUtils, TryParseFloatAcceptsTheFloatNumberStyle) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"1.5", 1.5f},
        {" -2.25e1 ", -22.5f},
        {"+.5", 0.5f},
        {"5.", 5.0f},
        {"1E3", 1000.0f},
        {"\t7\n", 7.0f},
        {"-0", -0.0f},
        {"1e-50", 0.0f},
        {"00012", 12.0f},
        {"2.5E+2", 250.0f},
        {"3.4028235e38", 3.4028235e38f},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a parser that returned true without writing the result would
        // fail.
        float result = -1.0f;
        EXPECT_TRUE(FormatUtils::TryParseFloat(c.text, result)) << c.text;
        EXPECT_FLOAT_EQ(result, c.expected) << c.text;
    }
}

// Overflow is refused although underflow is not: 1e39 exceeds the largest float. An exponent needs
// digits, a lone point or sign is no number, and the words for NaN and infinity are refused
// although FormatAmount can print them.
TEST(FormatUtils, TryParseFloatRejectsOtherTextAndKeepsTheResult) {
    const char* cases[] = {"",     " ",    "abc", "1.2.3", "1,5", "1e", "1e+", "nan", "inf", "Infinity",
                           "0x10", "1e39", "--1", "+-1",   "1 2", "1f", ".",   "e5",  "-"};
    for (const char* text : cases) {
        float result = 42.0f;
        EXPECT_FALSE(FormatUtils::TryParseFloat(text, result)) << text;
        EXPECT_EQ(result, 42.0f) << text;
    }
}

TEST(FormatUtils, TryParseIntAcceptsSignedDigitsInRange) {
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int
    // literal. Leading zeros do not mean octal: "007" is 7.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {" -17\t", -17},
        {"+8", 8},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        int result = -1;
        EXPECT_TRUE(FormatUtils::TryParseInt(c.text, result)) << c.text;
        EXPECT_EQ(result, c.expected) << c.text;
    }
}

// The range is tested one step past each end, and with a 20-digit number that does not fit in 64
// bits either, so a wider intermediate type must not wrap round into a valid int.
TEST(FormatUtils, TryParseIntRejectsOutOfRangeAndGarbage) {
    const char* cases[] = {"",
                           "  ",
                           "2147483648",
                           "-2147483649",
                           "99999999999999999999",
                           "12abc",
                           "1.0",
                           "1e3",
                           "+-3",
                           "- 3",
                           "0x1F",
                           "1 2",
                           "-",
                           "+"};
    for (const char* text : cases) {
        int result = 42;
        EXPECT_FALSE(FormatUtils::TryParseInt(text, result)) << text;
        EXPECT_EQ(result, 42) << text;
    }
}

// A zone makes the result UTC: 03:07:18+01:00 becomes 02:07:18. Without one the digits are kept
// and the kind is Unspecified. The slash form puts the month first, so 1/2/2020 is 2 January.
// Missing time parts are zero.
TEST(FormatUtils, TryParseDateTimeAcceptsIsoAndInvariantForms) {
    const struct {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    } cases[] = {
        {"2026-12-23T03:07:18Z", DateTime(2026, 12, 23, 3, 7, 18), DateTimeKind::Utc},
        {"2026-12-23T03:07:18+01:00", DateTime(2026, 12, 23, 2, 7, 18), DateTimeKind::Utc},
        {"2026-12-23", DateTime(2026, 12, 23), DateTimeKind::Unspecified},
        {"  2020-01-02T03:04  ", DateTime(2020, 1, 2, 3, 4, 0), DateTimeKind::Unspecified},
        {"12/23/2026 03:07:18", DateTime(2026, 12, 23, 3, 7, 18), DateTimeKind::Unspecified},
        {"1/2/2020", DateTime(2020, 1, 2), DateTimeKind::Unspecified},
        {"1/2/2020 7:05", DateTime(2020, 1, 2, 7, 5, 0), DateTimeKind::Unspecified},
        {"02/29/2024 23:59:59", DateTime(2024, 2, 29, 23, 59, 59), DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        DateTime result;
        EXPECT_TRUE(FormatUtils::TryParseDateTime(c.text, result)) << c.text;
        // The expected dates carry no kind of their own, so the ticks and the kind are checked
        // separately.
        EXPECT_EQ(result.Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(result.Kind(), c.kind) << c.text;
    }
}

// Dates must exist in the calendar: 29 February is refused for 2023 but accepted above for 2024.
// Hour 24, minute 60, two-digit years, a T after a slash date and trailing text all fail too.
TEST(FormatUtils, TryParseDateTimeRejectsOtherTextAndKeepsTheResult) {
    const char* cases[] = {"",
                           "tomorrow",
                           "02/30/2020",
                           "02/29/2023 00:00:00",
                           "13/01/2020 00:00:00",
                           "12/23/2026 24:00:00",
                           "12/23/2026 03:60",
                           "12/23/26",
                           "123/1/2020",
                           "12/23/2026 03:07:18 PM",
                           "12/23/2026T03:07:18",
                           "2026-12-23T03:07:18Zjunk",
                           "2026-13-01"};
    const DateTime before(2001, 2, 3);
    for (const char* text : cases) {
        DateTime result = before;
        EXPECT_FALSE(FormatUtils::TryParseDateTime(text, result)) << text;
        EXPECT_EQ(result, before) << text;
    }
}

}  // namespace
