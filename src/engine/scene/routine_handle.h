// Names a running routine so its starter can stop it or ask whether it still runs.
#pragma once

#include <cstdint>

namespace Engine {

struct RoutineHandle {
    // 0 names no routine (a routine that could not start, or a default handle).
    uint64_t id = 0;

    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
