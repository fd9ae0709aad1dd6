// The wall clock. Game code asks the IClock it was given (the game session builds one and hands it
// down); only SystemClock reads the real time.
#pragma once

#include "engine/core/date_time.h"

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
    // Local time minus UTC at the current instant.
    virtual TimeSpan LocalOffset() const = 0;
    DateTime LocalNow() const;
};

class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override;
    TimeSpan LocalOffset() const override;
};

// A clock that only moves when told to: tests and the deterministic frame mode drive it.
class TestClock final : public IClock {
public:
    explicit TestClock(DateTime start = DateTime(2026, 1, 1), TimeSpan localOffset = TimeSpan::Zero())
        : _now(start.WithKind(DateTimeKind::Utc)), _offset(localOffset) {}

    DateTime UtcNow() const override { return _now; }
    TimeSpan LocalOffset() const override { return _offset; }

    void Set(DateTime utc) { _now = utc.WithKind(DateTimeKind::Utc); }
    void Advance(TimeSpan span) { _now = _now + span; }
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }
    void SetLocalOffset(TimeSpan offset) { _offset = offset; }

private:
    DateTime _now;
    TimeSpan _offset;
};

}  // namespace Engine
