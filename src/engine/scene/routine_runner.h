// Keeps running routines and resumes them when their waits are over. The engine has two: one for the
// routines of components (stepped after the per-frame calls) and one for tasks (stepped at the
// start of a frame). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/cancellation_token.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"

namespace Engine {

class Component;
struct FrameTime;

class RoutineRunner {
public:
    explicit RoutineRunner(const FrameTime& time) : _time(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait and keeps it if it has not ended. owner (may be
    // null) is what StopAll names; a cancelled token ends the routine at its next resumption.
    RoutineHandle Start(Routine routine, const Component* owner, CancellationToken token = {});

    // Resumes, in start order, every routine whose wait is over. Routines started meanwhile wait at
    // least until the next step.
    void Step();

    // The routine never resumes again; a routine that stops itself ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);

    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;
    // True while a routine's body or wait condition runs.
    bool Busy() const { return _depth > 0; }

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        CancellationToken token;
        int64_t pausedFrame = 0;
        double dueTime = 0.0;
        bool stopped = false;
    };

    bool IsDue(Entry& entry);
    // Runs the routine to its next wait or its end; false when it has ended.
    void Resume(std::size_t index);
    void Finish(Entry& entry);
    void Sweep();

    const FrameTime& _time;
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    // Steps and routine bodies on the stack: entries are only erased at depth 0, so indices stay
    // valid while a body starts or stops other routines.
    int _depth = 0;
};

}  // namespace Engine
