// Keeps running routines and resumes them when their waits are over.
#include "engine/scene/routine_runner.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/logger.h"
#include "engine/scene/frame_time.h"

namespace Engine {

namespace {

// Runs coroutines as entries in a vector: Start resumes a routine up to its first wait, and Step
// later resumes those that IsDue finds ready. Ending is split in two: a routine is first marked
// stopped, and its entry is erased by Sweep once _depth is back at 0. An exception that leaves a
// routine is kept in its promise, logged here and ends just that routine.
void LogRoutineFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Logger::Write(LogType::Exception, std::string("Routine failed: ") + e.what());
    } catch (...) {
        Logger::Write(LogType::Exception, "Routine failed with an unknown error");
    }
}

}  // namespace

// Destroying a paused coroutine also destroys the locals in its frame. Finished entries have a
// null handle and are skipped.
RoutineRunner::~RoutineRunner() {
    for (Entry& entry : _entries) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineHandle RoutineRunner::Start(Routine routine, const Component* owner, CancellationToken token) {
    if (!routine.IsValid()) {
        throw std::invalid_argument("RoutineRunner::Start: empty routine");
    }
    Entry entry;
    entry.id = _nextId++;
    entry.handle = routine.Release();
    entry.owner = owner;
    entry.token = std::move(token);
    _entries.push_back(std::move(entry));
    // Read before Resume: the body may start routines of its own, and then back() is another
    // entry.
    const uint64_t id = _entries.back().id;
    Resume(_entries.size() - 1);
    Sweep();
    // The id is 0 when the routine ended before its first wait, so the caller gets a handle that
    // names nothing.
    return RoutineHandle{IsRunning(RoutineHandle{id}) ? id : 0};
}

void RoutineRunner::Step() {
    // Counted as running bodies, so that a wait condition stopping routines cannot shift the walk.
    ++_depth;
    // Fixed before the walk, so routines started by a resumed body are appended past count and
    // left for a later step.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_entries[i].stopped && IsDue(_entries[i])) {
            Resume(i);
        }
    }
    --_depth;
    Sweep();
}

bool RoutineRunner::IsDue(Entry& entry) {
    // Checked before the frame test, so a cancelled routine ends at this step even if it paused in
    // the current frame.
    if (entry.token.IsCancellationRequested()) {
        Finish(entry);
        return false;
    }
    // A routine that paused in frame 10 is refused while frameCount is 10 and considered from
    // frame 11 on.
    if (_time.frameCount <= entry.pausedFrame) {
        return false;
    }
    auto& promise = entry.handle.promise();
    using WaitKind = Routine::promise_type::WaitKind;
    switch (promise.wait) {
        case WaitKind::Seconds:
            return _time.Reached(entry.dueTime);
        case WaitKind::Until:
            try {
                return promise.condition();
            } catch (...) {
                LogRoutineFailure(std::current_exception());
                Finish(entry);
                return false;
            }
        case WaitKind::Frame:
        case WaitKind::None:
            return true;
    }
    return true;
}

void RoutineRunner::Resume(std::size_t index) {
    Routine::Handle handle = _entries[index].handle;
    ++_depth;
    handle.resume();
    --_depth;
    // The body may have started routines: _entries may have grown, never shrunk.
    Entry& entry = _entries[index];
    auto& promise = handle.promise();
    if (promise.error) {
        LogRoutineFailure(promise.error);
        Finish(entry);
        return;
    }
    // A stop asked for while the body ran was just a mark; now that the body has paused, its frame
    // can be destroyed.
    if (handle.done() || entry.stopped) {
        Finish(entry);
        return;
    }
    entry.pausedFrame = _time.frameCount;
    // Paused at 5.0 with WaitSeconds{0.3}, it is due at 5.3. For the other waits IsDue does not
    // read this value.
    entry.dueTime = _time.timeSinceStart + promise.seconds;
}

void RoutineRunner::Finish(Entry& entry) {
    entry.stopped = true;
    if (entry.handle) {
        entry.handle.destroy();
        // Cleared so that Sweep can call Finish again on an ended entry without destroying the
        // frame twice.
        entry.handle = nullptr;
    }
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (Entry& entry : _entries) {
        // Ids start at 1, so a default handle with id 0 matches no entry.
        if (entry.id == handle.id) {
            entry.stopped = true;
        }
    }
    Sweep();
}

void RoutineRunner::StopAll(const Component* owner) {
    bool any = false;
    for (Entry& entry : _entries) {
        if (entry.owner == owner && !entry.stopped) {
            entry.stopped = true;
            any = true;
        }
    }
    if (any) {
        Sweep();
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return handle.IsValid() && std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) {
               // Stopped entries can linger until the next sweep, so finding the id is not enough.
               return entry.id == handle.id && !entry.stopped;
           });
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return !entry.stopped; }));
}

void RoutineRunner::Sweep() {
    // A body that stops itself (or its caller) is still on the stack: its frame goes once it pauses.
    if (_depth > 0) {
        return;
    }
    for (Entry& entry : _entries) {
        if (entry.stopped) {
            Finish(entry);
        }
    }
    std::erase_if(_entries, [](const Entry& entry) { return entry.stopped; });
}

}  // namespace Engine
