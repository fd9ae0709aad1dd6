// The frame loop shared by the window and the headless build.
#include "engine/scene/frame_driver.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

void FrameDriver::SetFixedStep(double seconds, TestClock* clock) {
    // Written as a negated comparison so that NaN is refused too. A refused step leaves the
    // earlier step and clock in place.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        throw std::invalid_argument("SetFixedStep: the step must be a positive number of seconds");
    }
    _fixedStep = seconds;
    // A null clock here keeps the test clock already set; only SetTestClock can remove it.
    if (clock != nullptr) {
        SetTestClock(clock);
    }
}

void FrameDriver::SetTestClock(TestClock* clock) {
    _clock = clock;
    // The carried time belongs to the previous clock, so a new one starts from zero.
    _clockSeconds = 0.0;
    _clockTicks = 0;
}

void FrameDriver::ClearFixedStep() {
    _fixedStep = 0.0;
}

void FrameDriver::RunFrame() {
    if (!HasFixedStep()) {
        throw std::logic_error("RunFrame(): no fixed step is set");
    }
    RunFrame(_fixedStep);
}

void FrameDriver::RunFrame(double deltaSeconds) {
    // Checked before any time moves, so a nested call changes nothing.
    if (_runtime.InFrame()) {
        throw std::logic_error("RunFrame: a frame is already running");
    }
    // Replaces the argument before it is validated, so in this mode even a negative one is
    // accepted and ignored.
    if (HasFixedStep()) {
        deltaSeconds = _fixedStep;
    }
    if (!(deltaSeconds >= 0.0) || !std::isfinite(deltaSeconds)) {
        throw std::invalid_argument("RunFrame: the frame time must be zero or more seconds");
    }

    FrameTime& time = _runtime.Frame();
    time.frameCount += 1;
    time.deltaTime = static_cast<float>(deltaSeconds);
    time.timeSinceStart += deltaSeconds;
    if (_clock != nullptr) {
        _clockSeconds += deltaSeconds;
        // Rounds the running total, not each frame: frames of 0.4 ticks total 0.4, 0.8 and 1.2,
        // which round to 0, 1 and 1, so the clock moves by 0, 1 and 0.
        const int64_t ticks = std::llround(_clockSeconds * static_cast<double>(TimeSpan::TicksPerSecond));
        _clock->Advance(TimeSpan(ticks - _clockTicks));
        _clockTicks = ticks;
    }

    // Clears the flag in its destructor, so an exception leaving the frame does not block the next
    // one.
    struct InFrame {
        Runtime& runtime;
        explicit InFrame(Runtime& r) : runtime(r) { runtime._inFrame = true; }
        ~InFrame() { runtime._inFrame = false; }
    } inFrame(_runtime);

    if (OnFrameStart) {
        OnFrameStart(time.frameCount);
    }
    LifeCycle& life = _runtime.Life();
    _runtime.TaskRunner().Step();
    life.RunStarts();
    life.RunUpdates();
    // Between the two update passes, so LateUpdate sees what both Update and the routines did this
    // frame.
    _runtime.Routines().Step();
    life.RunLateUpdates();
    _runtime.Scenes().RunEndOfFrame();
    life.RunDueDestroys();
    life.Compact();
}

void FrameDriver::SendApplicationFocus(bool hasFocus) {
    _runtime.Life().SendFocus(hasFocus);
}

void FrameDriver::SendApplicationPause(bool paused) {
    _runtime.Life().SendPause(paused);
}

}  // namespace Engine
