/*
 * Converts between a tick count and calendar fields, and reads and writes ISO 8601 text.
 * DaysFromCivil turns a date into a day number and CivilFromDays turns it back; both count years
 * from 1 March, which puts the leap day last. The constructors refuse bad input by throwing, while
 * ParseIso8601 answers it with an empty result. Arithmetic through AddTicks clamps to the ends of
 * the calendar instead.
 */
#include "engine/core/date_time.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

namespace Engine {
namespace {

// Days since 0001-01-01 for a proleptic Gregorian date (month 1..12).
int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count as months 10 and 11 of the year before. For 2024-02-29, y is 2023
    // and mp is 11, so doy is 337 + 28 = 365, the last day of the leap year that began in March
    // 2023.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;  // year >= 0 here, so no floor adjustment is needed
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    // (153 * mp + 2) / 5 gives the days before month mp, counted from March: 0, 31, 61, 92 and so
    // on.
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Days from 0000-03-01 to 0001-01-01 are 306.
    return static_cast<int64_t>(era) * 146097 + doe - 306;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil for day numbers from 0 up. Day 0 gives z = 306 and mp = 10, and so
// 1 January of year 1.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    // The divisions take the leap days out first, so that the last day of a leap year does not
    // spill into the next one: doe 1460 gives (1460 - 1) / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits at `pos`; false when any is missing.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
    if (pos + count > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // pos moves only once all digits are read. On failure it stays put, though value may already
    // hold part of the number.
    pos += count;
    return true;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (!IsValidTicks(ticks)) {
        throw std::out_of_range(fmt::format("DateTime ticks out of range: {}", ticks));
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // The month is tested before DaysInMonth uses it as a table index, so the order of these tests
    // matters. Hour 24 and second 60 are refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range(fmt::format("Invalid date {:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", year, month,
                                            day, hour, minute, second, millisecond));
    }
    _ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    const int64_t sum = TimeSpan::SaturatingAdd(_ticks, ticks);
    DateTime result = *this;
    // Setting the ticks on a copy keeps the kind, and the clamp does the work that the constructor
    // would do by throwing.
    result._ticks = sum < MinTicks ? MinTicks : sum > MaxTicks ? MaxTicks : sum;
    return result;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t delta = _ticks - UnixEpochTicks;
    // Floor, so instants before 1970 round towards the past like every other second boundary.
    return delta >= 0 ? delta / TimeSpan::TicksPerSecond : -((-delta + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixMilliseconds() const {
    const int64_t delta = _ticks - UnixEpochTicks;
    const int64_t unit = TimeSpan::TicksPerMillisecond;
    // Floor division by hand, since C++ rounds towards zero: one tick before 1970 gives -((1 +
    // 9999) / 10000) = -1, and exactly one millisecond before 1970 also gives -1.
    return delta >= 0 ? delta / unit : -((-delta + unit - 1) / unit);
}

int DateTime::Year() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(_ticks / TimeSpan::TicksPerDay).day; }

std::string DateTime::ToIso8601() const {
    const Civil c = CivilFromDays(_ticks / TimeSpan::TicksPerDay);
    const int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", c.year, c.month, c.day, Hour(), Minute(),
                       Second(), fraction, _kind == DateTimeKind::Utc ? "Z" : "");
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text, DateTimeKind kindWithoutOffset) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    // Each separator is consumed by pos++ only after a length test, so short text fails without a
    // read past its end.
    if (!ReadDigits(text, pos, 4, year) || pos >= text.size() || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, month) || pos >= text.size() || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, day)) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!ReadDigits(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':' ||
            !ReadDigits(text, pos, 2, minute)) {
            return std::nullopt;
        }
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, second)) {
                return std::nullopt;
            }
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                ++pos;
                // The first decimal is worth a tenth of a second in ticks and each further one a
                // tenth of that: ".25" adds 2,000,000 + 500,000.
                int64_t scale = TimeSpan::TicksPerSecond / 10;
                size_t digits = 0;
                while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                    fractionTicks += (text[pos] - '0') * scale;  // digits past the seventh add nothing
                    scale /= 10;
                    ++pos;
                    ++digits;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
            }
        }
    }
    DateTimeKind kind = kindWithoutOffset;
    int64_t offsetTicks = 0;
    // Whatever is left must be a zone. It may also follow a bare date, as in "2026-12-23Z".
    if (pos < text.size()) {
        const char sign = text[pos++];
        if (sign == 'Z' || sign == 'z') {
            kind = DateTimeKind::Utc;
        } else if (sign == '+' || sign == '-') {
            int offH = 0, offM = 0;
            if (!ReadDigits(text, pos, 2, offH)) {
                return std::nullopt;
            }
            // The colon is optional but the two minute digits are not: "+0200" passes, "+02"
            // fails.
            if (pos < text.size() && text[pos] == ':') {
                ++pos;
            }
            if (!ReadDigits(text, pos, 2, offM) || offH > 23 || offM > 59) {
                return std::nullopt;
            }
            offsetTicks = (offH * TimeSpan::TicksPerHour + offM * TimeSpan::TicksPerMinute) * (sign == '+' ? 1 : -1);
            kind = DateTimeKind::Utc;
        } else {
            return std::nullopt;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    // The constructor rejects impossible dates such as 30 February by throwing; here that becomes
    // an empty result.
    try {
        const DateTime local(year, month, day, hour, minute, second, 0, kind);
        // Local time minus its offset is UTC: 12:00+02:00 becomes 10:00. The subtraction can leave
        // the calendar, as for 0001-01-01T00:00+01:00, so the range is tested again.
        const int64_t ticks = local.Ticks() + fractionTicks - offsetTicks;
        if (!IsValidTicks(ticks)) {
            return std::nullopt;
        }
        return DateTime(ticks, kind);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace Engine
