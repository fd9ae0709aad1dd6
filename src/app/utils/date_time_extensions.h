// Cutting date-times down to a whole number of some unit, e.g. to the second a simulation step starts on.
#pragma once

#include <cstdint>

#include "engine/core/date_time.h"

namespace Utils {

class DateTimeExtensions {
public:
    // The latest instant at or before `date` whose tick count is a multiple of `resolution` (100 ns ticks),
    // of the same kind. Throws std::invalid_argument when `resolution` is not positive.
    static Engine::DateTime Truncate(Engine::DateTime date, int64_t resolution);
    // Truncate to whole seconds.
    static Engine::DateTime TruncateToSeconds(Engine::DateTime date);
};

}  // namespace Utils
