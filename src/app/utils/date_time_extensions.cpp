/*
 * Rounds a date-time down to a multiple of a tick count by subtracting the remainder.
 */
#include "app/utils/date_time_extensions.h"

#include <stdexcept>
#include <string>

#include "engine/core/time_span.h"

namespace Utils {

Engine::DateTime DateTimeExtensions::Truncate(Engine::DateTime date, int64_t resolution) {
    if (resolution <= 0) {
        throw std::invalid_argument("DateTimeExtensions::Truncate: resolution must be positive, got " +
                                    std::to_string(resolution));
    }
    // With a resolution of 10000000, 25000000 ticks leave a remainder of 5000000 and become
    // 20000000. The kind is handed on, as the tick count alone does not carry it.
    return Engine::DateTime(date.Ticks() - date.Ticks() % resolution, date.Kind());
}

Engine::DateTime DateTimeExtensions::TruncateToSeconds(Engine::DateTime date) {
    return Truncate(date, Engine::TimeSpan::TicksPerSecond);
}

}  // namespace Utils
