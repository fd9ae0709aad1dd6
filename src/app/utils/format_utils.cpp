/*
 * Formats amounts and durations for display and parses numbers and dates from text. An amount gets
 * a scale from PatternFor, is rounded by RoundedUnits as a string of decimal digits, and then has
 * its point and suffix put in. Durations are formatted by magnitude, with the sign added
 * afterwards. The parsers trim the text, check its whole shape and write the result only on
 * success, so a caller's default survives bad input.
 */
#include "app/utils/format_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/ascii_text.h"

namespace Utils {
namespace {

// A double carries 15 significant decimal digits faithfully; rounding those digits instead of the binary
// value keeps 12.345 at "12.35" and 10.005 at "10.01".
constexpr int kSignificantDigits = 15;

struct AmountPattern {
    int shift;  // powers of ten divided out
    int decimals;
    const char* suffix;
};

// The largest scale is tested first, since a value in trillions also passes the smaller tests. The
// comparisons are strict and use the unrounded value: 9999 stays whole, while 9999.5 goes to
// thousands and comes out as "10K".
AmountPattern PatternFor(double value) {
    if (value > 9999999999999.0 || value < -9999999999999.0) {
        return {12, 2, "T"};
    }
    if (value > 9999999999.0 || value < -9999999999.0) {
        return {9, 2, "B"};
    }
    if (value > 9999999.0 || value < -9999999.0) {
        return {6, 2, "M"};
    }
    if (value > 9999.0 || value < -9999.0) {
        return {3, 2, "K"};
    }
    return {0, 0, ""};
}

// Adds one to a string of decimal digits; an empty string counts as zero.
void IncrementDigits(std::string& digits) {
    // Carries from the right: "129" becomes "130". When every digit was 9, or there was none, the
    // loop runs out and a leading 1 is added, so "999" becomes "1000" and "" becomes "1".
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude of `value` / 10^shift rounded half away from zero to `decimals` places, as the digits of
// a whole number of 10^-decimals units (empty when it rounds to zero).
std::string RoundedUnits(double magnitude, int shift, int decimals) {
    if (magnitude == 0.0) {
        return {};
    }
    char text[32];
    // Needs a finite, non-negative magnitude: the fixed offsets below rely on one digit, the point
    // and then 14 digits.
    std::snprintf(text, sizeof(text), "%.*e", kSignificantDigits - 1, magnitude);  // "d.dddde+XX"
    std::string digits;
    digits.reserve(kSignificantDigits);
    digits += text[0];
    digits.append(text + 2, kSignificantDigits - 1);
    // Index 17 is just past the "e", so atoi reads the signed exponent, such as "+04".
    const int exponent = std::atoi(text + kSignificantDigits + 2);

    // Digits kept: from the leading one (at 10^(exponent - shift)) down to 10^-decimals.
    const int keep = exponent - shift + 1 + decimals;
    // For 12345 in thousands, keep is 4 - 3 + 1 + 2 = 4: "1234" stays, the next digit 5 rounds it
    // up to "1235", and the caller shows 12.35. A keep of 0 still rounds on the leading digit, so
    // 0.5 as a whole number becomes "1"; below 0, as for 0.05, the value is under a tenth of a
    // unit and vanishes.
    if (keep < 0) {
        return {};
    }
    // All 15 digits are kept and none is left to round on, so zeros fill the remaining places.
    // 1e30 in trillions has a keep of 21 and gets six zeros.
    if (keep >= kSignificantDigits) {
        return digits + std::string(keep - kSignificantDigits, '0');
    }
    std::string units = digits.substr(0, keep);
    if (digits[keep] >= '5') {
        IncrementDigits(units);
    }
    return units;
}

// Runs `format` on the magnitude only, so the formatters never meet negative parts: minus 90
// seconds is formatted as "1m 30s" and returned as "-1m 30s".
std::string FormatMagnitude(Engine::TimeSpan span, std::string (*format)(Engine::TimeSpan)) {
    if (span.Ticks() >= 0) {
        return format(span);
    }
    // The most negative span has no positive twin; one tick less makes no visible difference.
    const int64_t ticks = span.Ticks() == std::numeric_limits<int64_t>::min()
                              ? std::numeric_limits<int64_t>::max()
                              : -span.Ticks();
    std::string text = format(Engine::TimeSpan(ticks));
    // An empty text stays empty, so a span of minus half a second does not show a lone "-" in
    // FormatTimeValidOnly.
    return text.empty() ? text : "-" + text;
}

// The first non-zero part from the top picks the pair, and the smaller part is shown even when it
// is zero, as in "4m 0s".
std::string FormatTimeNonNegative(Engine::TimeSpan span) {
    if (span.Days() > 0) {
        return fmt::format("{}d {}h", span.Days(), span.Hours());
    }
    if (span.Hours() > 0) {
        return fmt::format("{}h {}m", span.Hours(), span.Minutes());
    }
    if (span.Minutes() > 0) {
        return fmt::format("{}m {}s", span.Minutes(), span.Seconds());
    }
    return fmt::format("{}s", span.Seconds());
}

std::string FormatTimeValidOnlyNonNegative(Engine::TimeSpan span) {
    std::string text;
    const auto append = [&text](int part, char unit) {
        if (part == 0) {
            return;
        }
        // A space goes in only after an earlier part, so skipped parts leave no stray blanks: 1
        // hour and 5 seconds gives "1h 5s".
        if (!text.empty()) {
            text += ' ';
        }
        text += fmt::format("{}{}", part, unit);
    };
    append(span.Hours(), 'h');
    append(span.Minutes(), 'm');
    append(span.Seconds(), 's');
    return text;
}

// Returns the position after the run of digits, or `pos` itself when there is none; callers
// compare the two to detect an empty run.
size_t SkipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && Engine::IsAsciiDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// True when `number` (already checked against the float grammar, without sign) is below 1 in magnitude
// by its decimal exponent, i.e. a range error from it is an underflow rather than an overflow.
bool IsBelowOne(std::string_view number) {
    const size_t mantissaEnd = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, mantissaEnd);
    // Without a point, find returns npos, and the minimum puts the point after the last digit.
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t firstNonZero = mantissa.find_first_not_of("0.");
    if (firstNonZero == std::string_view::npos) {
        return true;
    }
    // Decimal exponent of the leading non-zero digit, clamped so that huge exponents cannot overflow.
    int64_t magnitude = firstNonZero < point ? static_cast<int64_t>(point - firstNonZero - 1)
                                             : -static_cast<int64_t>(firstNonZero - point);
    if (mantissaEnd != std::string_view::npos) {
        std::string_view exponent = number.substr(mantissaEnd + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
            exponent.remove_prefix(1);
        }
        int64_t value = 0;
        for (char c : exponent) {
            value = std::min<int64_t>(value * 10 + (c - '0'), 1'000'000'000);
        }
        magnitude += negative ? -value : value;
    }
    // "1e-60" gives 0 - 60, which is below one; "1e60" gives 60, which is not.
    return magnitude < 0;
}

// Reads exactly `minDigits` to `maxDigits` digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value) {
    const size_t end = std::min(SkipDigits(text, pos), pos + maxDigits);
    const int count = static_cast<int>(end - pos);
    // A further digit after the allowed maximum fails the read instead of being left over, so a
    // year of "20245" is not taken as 2024. On failure `pos` and `value` are untouched.
    if (count < minDigits || (end < text.size() && Engine::IsAsciiDigit(text[end]))) {
        return false;
    }
    value = 0;
    for (; pos < end; ++pos) {
        value = value * 10 + (text[pos] - '0');
    }
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) {
        return false;
    }
    ++pos;
    return true;
}

// "M/d/yyyy[ H:mm[:ss]]", the form invariant date texts are written in.
std::optional<Engine::DateTime> ParseInvariantDateTime(std::string_view text) {
    size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 1, 2, day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, 4, year)) {
        return std::nullopt;
    }
    // The time is optional, but once anything follows the year it must be a space, hours and
    // minutes; only the seconds may then be left out.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') ||
            !ReadNumber(text, pos, 2, 2, minute)) {
            return std::nullopt;
        }
        if (pos < text.size() && (!Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, second))) {
            return std::nullopt;
        }
    }
    // Comparing `pos` with the length rejects trailing text. Month and day are not checked here;
    // the DateTime constructor throws for those out of range, and the catch below turns that into
    // an absent value.
    if (pos != text.size() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    try {
        return Engine::DateTime(year, month, day, hour, minute, second, 0, Engine::DateTimeKind::Unspecified);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

std::string FormatUtils::FormatAmount(double value) {
    // NaN and the infinities must leave before RoundedUnits, which expects printed digits and an
    // exponent.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const AmountPattern pattern = PatternFor(value);
    std::string units = RoundedUnits(std::fabs(value), pattern.shift, pattern.decimals);
    // Also true for an empty string, so an amount that rounded away, such as -0.3, returns here
    // before a sign is added.
    if (units.find_first_not_of('0') == std::string::npos) {
        return std::string("0") + pattern.suffix;
    }
    // Guarantees a digit before the point: units of "5" with two decimals become "005", which
    // reads as 0.05.
    if (units.size() <= static_cast<size_t>(pattern.decimals)) {
        units.insert(0, pattern.decimals + 1 - units.size(), '0');
    }
    const size_t pointAt = units.size() - pattern.decimals;
    std::string text = value < 0 ? "-" : "";
    text.append(units, 0, pointAt);
    // Trailing zeros are cut by position: "1250" with two decimals has its last non-zero digit at
    // 2, giving "12.5", while "1000" has it at 0, before the point, giving "10" without a point.
    // With no decimals the point sits at the end and is never written.
    const size_t lastDecimal = units.find_last_not_of('0');
    if (lastDecimal != std::string::npos && lastDecimal >= pointAt) {
        text += '.';
        text.append(units, pointAt, lastDecimal + 1 - pointAt);
    }
    text += pattern.suffix;
    return text;
}

std::string FormatUtils::FormatTime(Engine::TimeSpan span) {
    return FormatMagnitude(span, FormatTimeNonNegative);
}

std::string FormatUtils::FormatTimeValidOnly(Engine::TimeSpan span) {
    return FormatMagnitude(span, FormatTimeValidOnlyNonNegative);
}

bool FormatUtils::TryParseFloat(std::string_view value, float& result) {
    std::string_view text = Engine::TrimAsciiSpace(value);
    // The sign is removed here and applied to the parsed value at the end. A second sign, as in
    // "+-5", then fails the digit check.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // Check the grammar here: the standard reader knows "inf", "nan" and allows no leading "+".
    const size_t integerEnd = SkipDigits(text, 0);
    size_t pos = integerEnd;
    size_t fractionDigits = 0;
    if (pos < text.size() && text[pos] == '.') {
        const size_t fractionEnd = SkipDigits(text, pos + 1);
        fractionDigits = fractionEnd - pos - 1;
        pos = fractionEnd;
    }
    // Digits may be missing on one side of the point but not both, so "5." and ".5" pass while "."
    // and "" do not.
    if (integerEnd == 0 && fractionDigits == 0) {
        return false;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exponentStart = pos + 1;
        if (exponentStart < text.size() && (text[exponentStart] == '-' || text[exponentStart] == '+')) {
            ++exponentStart;
        }
        pos = SkipDigits(text, exponentStart);
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (pos == exponentStart) {
            return false;
        }
    }
    if (pos != text.size()) {
        return false;
    }
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars reports the same range error for values too large and too small, so the text
    // itself decides: "1e-60" becomes zero and "1e60" is rejected below.
    if (error == std::errc::result_out_of_range && IsBelowOne(text)) {
        parsed = 0.0f;
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    result = negative ? -parsed : parsed;
    return true;
}

bool FormatUtils::TryParseInt(std::string_view value, int& result) {
    std::string_view text = Engine::TrimAsciiSpace(value);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // from_chars would accept a minus of its own for a signed type, so without this digits-only
    // check "--5" would be read as 5.
    if (text.empty() || SkipDigits(text, 0) != text.size()) {
        return false;
    }
    // Read the magnitude as 64 bits so that -2147483648 fits before the sign is applied.
    int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Catches magnitudes too long even for 64 bits; those that fit are compared with the int range
    // below.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max()) {
        return false;
    }
    result = static_cast<int>(signedValue);
    return true;
}

bool FormatUtils::TryParseDateTime(std::string_view value, Engine::DateTime& result) {
    const std::string_view text = Engine::TrimAsciiSpace(value);
    std::optional<Engine::DateTime> parsed;
    // A text in the other form may make the ISO parser throw. Any such exception counts as no
    // match, so the month/day/year form still gets its turn.
    try {
        parsed = Engine::DateTime::ParseIso8601(text, Engine::DateTimeKind::Unspecified);
    } catch (const std::exception&) {
        parsed.reset();
    }
    if (!parsed) {
        parsed = ParseInvariantDateTime(text);
    }
    if (!parsed) {
        return false;
    }
    result = *parsed;
    return true;
}

}  // namespace Utils
