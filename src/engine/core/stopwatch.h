// Wall time spent on a piece of work, for the timing lines of logs and reports; never read by the rules,
// which take their time from a clock.
#pragma once

#include <chrono>

namespace Engine {

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace Engine
