// The number, duration and parse helpers behind every amount and timer the player sees.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"

namespace Utils {

class FormatUtils {
public:
    // "9999", "10K", "12.35K", "1234.57K", "10M", "12.5B", "10T": above 9999 (and below -9999) the amount is
    // shown in thousands, above 9999999 in millions, above 9999999999 in billions, above 9999999999999 in
    // trillions, with up to two decimals rounded half away from zero and no trailing zeros; smaller amounts
    // are rounded to a whole number. Rounding works on the amount's 15 significant decimal digits, so
    // 10005 gives "10.01K" although 10.005 as a double is a hair below it. Zero never carries a sign.
    // NaN gives "NaN", the infinities "Infinity" and "-Infinity".
    static std::string FormatAmount(double value);

    // The two largest parts of a duration: "2d 3h", "1h 5m", "4m 0s", "9s"; smaller units are dropped,
    // not rounded. A negative span shows its magnitude after a "-".
    static std::string FormatTime(Engine::TimeSpan span);

    // Hours, minutes and seconds, each only when not zero: "1h 5s", "" for a span below one second.
    // Days are not shown. A negative span shows its magnitude after a "-".
    static std::string FormatTimeValidOnly(Engine::TimeSpan span);

    // The parsers never throw and leave `result` alone when they return false. Surrounding white space
    // (space, tab, line breaks) is allowed.

    // "[sign]digits[.digits][e[sign]digits]", also ".5" and "5."; no thousands separators, no hex, no
    // "NaN" or "Infinity". A value beyond the float range is rejected; one too small for a float gives
    // zero.
    static bool TryParseFloat(std::string_view value, float& result);
    // "[sign]digits" within the 32-bit range.
    static bool TryParseInt(std::string_view value, int& result);
    // Accepts ISO 8601 dates and times (see Engine::DateTime::ParseIso8601): with "Z" or an offset the
    // result is a UTC instant, without one its kind is Unspecified. Also the invariant
    // "MM/dd/yyyy[ HH:mm[:ss]]" form, month, day and hour with one or two digits, kind Unspecified.
    // Dates that do not exist are rejected.
    static bool TryParseDateTime(std::string_view value, Engine::DateTime& result);
};

}  // namespace Utils
