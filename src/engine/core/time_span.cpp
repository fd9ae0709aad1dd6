#include "engine/core/time_span.h"

#include <cmath>

namespace Engine {

TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    if (std::isnan(ticks)) {
        return Zero();
    }
    // 2^63 is the first double past the range; every double below it converts exactly.
    if (ticks >= 0x1p63) {
        return MaxValue();
    }
    if (ticks < -0x1p63) {
        return MinValue();
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace Engine
