// The frame loop shared by the window and the headless build: one RunFrame per frame, plus the focus
// and pause notifications of the platform.
//
// RunFrame, in this order:
//   1. time: the frame count goes up by one, the frame time is set, engine time advances by it (in
//      the deterministic mode by the fixed step), and so does the test clock when the game runs on
//      one; OnFrameStart runs;
//   2. tasks whose wait is over resume (Tasks::Run);
//   3. Start of every component waiting for its first frame (made before this frame began, active
//      and enabled);
//   4. Update of every started component that is active and enabled;
//   5. component routines whose wait is over resume;
//   6. LateUpdate of every started component that is active and enabled;
//   7. end of frame: due asynchronous scene loads complete (builder, hooks, SceneLoaded), due
//      unloads complete, synchronous loads asked for during the frame apply, and the due destroy
//      requests take effect (OnDisable, OnDestroy, deletion).
// The platform calls Input::BeginFrame and injects the new events before RunFrame.
#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

class Runtime;
class TestClock;

class FrameDriver {
public:
    explicit FrameDriver(Runtime& runtime) : _runtime(runtime) {}

    // Called with the new frame count before any task or component of the frame runs; the
    // application wires what must see the count first (the refresh-interval flags).
    std::function<void(int64_t frameCount)> OnFrameStart;

    // The clock the game reads when it runs on a test clock (not owned; nullptr: none). Every frame
    // advances it by the frame's time, whichever loop runs the frames: the driver is the only place
    // that moves it, so engine time and the clock never drift apart. The clock counts whole ticks;
    // what a frame's time leaves over is carried to the next frame, so a run of frames moves it by
    // their summed time rounded once (three frames of a third of a second move it one second, not a
    // tick short of it).
    void SetTestClock(TestClock* clock);
    TestClock* GetTestClock() const { return _clock; }

    // The deterministic mode: every frame lasts `seconds` whatever RunFrame is given. seconds must be
    // above 0. A clock given here becomes the test clock (SetTestClock).
    void SetFixedStep(double seconds, TestClock* clock = nullptr);
    // Ends the deterministic mode; the test clock stays.
    void ClearFixedStep();
    bool HasFixedStep() const { return _fixedStep > 0.0; }
    double FixedStep() const { return _fixedStep; }

    // One frame of the fixed step; without one it is an error (std::logic_error).
    void RunFrame();
    // One frame lasting deltaSeconds (>= 0). Calling it from inside a frame is an error.
    void RunFrame(double deltaSeconds);

    // To every component that is active and enabled, at once.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

private:
    Runtime& _runtime;
    double _fixedStep = 0.0;
    TestClock* _clock = nullptr;
    // Seconds the frames lasted since the clock was set, and the ticks it has been moved for them.
    double _clockSeconds = 0.0;
    int64_t _clockTicks = 0;
};

}  // namespace Engine
