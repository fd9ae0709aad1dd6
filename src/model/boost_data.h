// One crew boost: when it was last started and when it may be started again. A boost runs for
// 30 minutes from its start, both ends included.
#pragma once

#include <cstdint>

#include "definitions/enums.h"
#include "engine/core/date_time.h"

namespace Game::Model {

struct BoostData {
    static constexpr Engine::TimeSpan Duration = Engine::TimeSpan(0, 30, 0);

    BoostData() = default;
    explicit BoostData(BoostType type) : Type(type) {}

    bool IsActive(Engine::DateTime t) const { return ActivationTime <= t && t <= ActivationTime + Duration; }
    // Time left at t while active, else zero.
    Engine::TimeSpan GetRemainingTime(Engine::DateTime t) const {
        return IsActive(t) ? (ActivationTime + Duration) - t : Engine::TimeSpan::Zero();
    }

    // Copy the date-times into their tick fields before saving.
    void Serialize() {
        ActivationTimeTicks = ActivationTime.Ticks();
        NextActivationTimeTicks = NextActivationTime.Ticks();
    }
    // Rebuild the date-times (UTC) from the ticks after loading; throws std::out_of_range for ticks
    // outside the calendar.
    void Deserialize() {
        ActivationTime = Engine::DateTime(ActivationTimeTicks, Engine::DateTimeKind::Utc);
        NextActivationTime = Engine::DateTime(NextActivationTimeTicks, Engine::DateTimeKind::Utc);
    }

    BoostType Type = BoostType::CargoCrew;
    Engine::DateTime ActivationTime;  // minimum date-time: never started
    int64_t ActivationTimeTicks = 0;
    Engine::DateTime NextActivationTime;
    int64_t NextActivationTimeTicks = 0;
};

}  // namespace Game::Model
