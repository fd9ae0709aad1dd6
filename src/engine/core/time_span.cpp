#include "engine/core/time_span.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine {

TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    if (!std::isfinite(ticks) || ticks >= 9.2e18 || ticks <= -9.2e18) {
        throw std::overflow_error("TimeSpan too long");
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace Engine
