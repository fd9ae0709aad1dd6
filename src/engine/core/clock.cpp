/*
 * Reads the system's UTC time and its current offset from UTC, and derives local time from the
 * two. A clock supplies UtcNow and LocalOffset; LocalNow adds them for every implementation.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace Engine {

DateTime IClock::LocalNow() const {
    return UtcNow().WithKind(DateTimeKind::Local).AddTicks(LocalOffset().Ticks());
}

DateTime SystemClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
                              sinceEpoch)
                              .count();
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClock::LocalOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds, positive east of UTC, with daylight saving included.
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

}  // namespace Engine
