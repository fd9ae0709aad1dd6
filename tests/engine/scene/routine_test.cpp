/*
 * Checks when coroutines resume, whether a component starts them with StartRoutine or they run
 * free through Tasks::Run. Both run up to their first wait inside the starting call. After that
 * the engine resumes component routines between Update and LateUpdate, and tasks before any
 * component callback of the frame. Routines and recorder components write to one journal, so a
 * single list of lines shows their relative order; Take returns the lines and empties it. The
 * tests step the engine by hand with Frame and Frames, 0.1 s at a time.
 */
#include "engine/scene/routine.h"

#include <gtest/gtest.h>

#include "engine/scene/cancellation_source.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/tasks.h"
#include "engine_fixture.h"
#include "support/captured_log.h"

using Engine::GameObject;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Time;
using Engine::WaitFrame;
using Engine::WaitSeconds;
using Engine::WaitUntil;

namespace {

// Notes "<label>@<frame>" each time it gets past a wait.
Routine Ticker(Journal& journal, std::string label, int waits) {
    // Written before the first wait, so n waits give n + 1 lines if nothing stops the routine. The
    // label is a copy because the coroutine outlives the call that made it; the journal is a
    // reference and has to live longer than the routine.
    journal.Add(label + "@" + std::to_string(Time::FrameCount()));
    for (int i = 0; i < waits; ++i) {
        co_await WaitFrame{};
        journal.Add(label + "@" + std::to_string(Time::FrameCount()));
    }
}

Routine Delay(Journal& journal, double seconds) {
    co_await WaitSeconds{seconds};
    journal.Add("waited@" + std::to_string(Time::FrameCount()));
}

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        object = GameObject::Create("owner");
        owner = AddRecorder(object, "owner");
        // Drops the recorder's creation lines so that each test starts with an empty journal.
        journal.Take();
    }

    GameObject* object = nullptr;
    Recorder* owner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrameBetweenUpdateAndLateUpdate) {
    owner->StartRoutine(Ticker(journal, "tick", 2));
    EXPECT_EQ(journal.Take(), (Lines{"tick@0"}));
    Frames(3);
    // Two waits are used up in frames 1 and 2, so the third frame has no tick between Update and
    // LateUpdate.
    EXPECT_EQ(journal.Take(),
              (Lines{"owner.Start", "owner.Update", "tick@1", "owner.LateUpdate", "owner.Update", "tick@2",
                     "owner.LateUpdate", "owner.Update", "owner.LateUpdate"}));
}

TEST_F(RoutineTest, NeverResumesInTheFrameItPausedIn) {
    owner->onUpdate = [&] {
        owner->onUpdate = nullptr;
        owner->StartRoutine(Ticker(journal, "late", 1));
    };
    Frames(2);
    // The routine starts inside Update of frame 1, before that frame's routines are resumed. It
    // still has to wait for frame 2, or a WaitFrame would last no time at all.
    EXPECT_EQ(journal.Take(), (Lines{"owner.Start", "owner.Update", "late@1", "owner.LateUpdate",
                                     "owner.Update", "late@2", "owner.LateUpdate"}));
}

TEST_F(RoutineTest, WaitSecondsCountsEngineTime) {
    // 0.1 s frames, started before the first frame.
    const struct {
        double seconds;
        // Frames counted from the start, ending with the first one at or past the wait: 0.35 s
        // needs four frames of 0.1 s. Zero seconds still waits one frame. Ten additions of 0.1
        // fall just short of 1.0 in double arithmetic, yet frame 10 is expected, so rounding must
        // not cost an extra frame.
        int frame;
    } cases[] = {{0.0, 1}, {0.1, 1}, {0.3, 3}, {0.35, 4}, {1.0, 10}};
    owner->onUpdate = nullptr;
    for (const auto& c : cases) {
        // The cases share one runtime whose frame count runs on, so the second case starts at
        // frame 12 and expects its line relative to that.
        const int64_t startFrame = Time::FrameCount();
        owner->StartRoutine(Delay(journal, c.seconds));
        Frames(12);
        Lines lines = journal.Take();
        // rfind with position 0 matches only at the start of the line, so this removes the
        // recorder's own callbacks and keeps what the routine wrote.
        std::erase_if(lines, [](const std::string& line) { return line.rfind("owner.", 0) == 0; });
        EXPECT_EQ(lines, (Lines{"waited@" + std::to_string(startFrame + c.frame)})) << c.seconds << " s";
    }
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameItHolds) {
    bool ready = false;
    // A lambda coroutine reaches its captures through the lambda object, not through copies in the
    // coroutine. The lambda therefore has to stay in a named variable until the routine has ended.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return ready; }};
        journal.Add("ready@" + std::to_string(Time::FrameCount()));
    };
    owner->StartRoutine(waiter());
    Frames(2);
    ready = true;
    Frames(2);
    Lines lines = journal.Take();
    std::erase_if(lines, [](const std::string& line) { return line.rfind("owner.", 0) == 0; });
    // The condition is false in frames 1 and 2 and set between frames, so frame 3 is the first to
    // see it hold.
    EXPECT_EQ(lines, (Lines{"ready@3"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItForGood) {
    RoutineHandle handle = owner->StartRoutine(Ticker(journal, "tick", 5));
    Frame();
    // Stops the routine with four of its five waits left. Activating the object again does not
    // bring it back, so no line follows tick@1.
    object->SetActive(false);
    EXPECT_FALSE(owner->IsRoutineRunning(handle));
    object->SetActive(true);
    Frames(2);
    Lines lines = journal.Take();
    std::erase_if(lines, [](const std::string& line) { return line.rfind("owner.", 0) == 0; });
    EXPECT_EQ(lines, (Lines{"tick@0", "tick@1"}));
}

TEST_F(RoutineTest, ParentDeactivationAndDestructionStopRoutinesToo) {
    GameObject* child = GameObject::Create("child", object->GetTransform());
    Recorder* childRecorder = AddRecorder(child, "child");
    RoutineHandle onChild = childRecorder->StartRoutine(Ticker(journal, "child", 5));
    // Only the parent is switched off, but the child is then inactive too, and that is enough to
    // stop its routine.
    object->SetActive(false);
    EXPECT_FALSE(childRecorder->IsRoutineRunning(onChild));
    // Needed before the next start, because an inactive object refuses routines.
    object->SetActive(true);

    owner->StartRoutine(Ticker(journal, "owner", 5));
    Engine::Object::Destroy(object);
    Frame();
    // Counts across the whole runtime, so neither the child's routine nor the owner's may be left
    // behind.
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItRunning) {
    RoutineHandle handle = owner->StartRoutine(Ticker(journal, "tick", 5));
    owner->SetEnabled(false);
    Frame();
    EXPECT_TRUE(owner->IsRoutineRunning(handle));
    // Disabling takes away Start, Update and LateUpdate but not the routine, which depends on the
    // object being active and not on the component being enabled.
    EXPECT_EQ(journal.Take(), (Lines{"tick@0", "owner.OnDisable", "tick@1"}));
}

TEST_F(RoutineTest, StoppingOneLeavesTheOthers) {
    RoutineHandle first = owner->StartRoutine(Ticker(journal, "first", 3));
    RoutineHandle second = owner->StartRoutine(Ticker(journal, "second", 3));
    owner->StopRoutine(first);
    Frame();
    EXPECT_FALSE(owner->IsRoutineRunning(first));
    EXPECT_TRUE(owner->IsRoutineRunning(second));
    Lines lines = journal.Take();
    std::erase_if(lines, [](const std::string& line) { return line.rfind("owner.", 0) == 0; });
    EXPECT_EQ(lines, (Lines{"first@0", "second@0", "second@1"}));
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObject) {
    auto selfStopping = [&]() -> Routine {
        co_await WaitFrame{};
        // This stops the routine while it is executing. Its body carries on to the next co_await,
        // and from there it is not resumed.
        object->SetActive(false);
        journal.Add("after deactivation");
        co_await WaitFrame{};
        journal.Add("never");
    };
    owner->StartRoutine(selfStopping());
    Frames(3);
    Lines lines = journal.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "after deactivation"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "never"), lines.end());
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectStartsNothing) {
    CapturedLog log;
    object->SetActive(false);
    RoutineHandle handle = owner->StartRoutine(Ticker(journal, "tick", 1));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(log.Warnings().size(), 1u);
    // Even the line before the first wait is absent, so calling Ticker only creates the routine
    // and StartRoutine is what runs it.
    EXPECT_EQ(journal.Take(), (Lines{"owner.OnDisable"})) << "no tick";
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    CapturedLog log;
    auto failing = []() -> Routine {
        co_await WaitFrame{};
        throw std::runtime_error("derailed");
    };
    owner->StartRoutine(failing());
    // The exception does not leave the frame: it is logged with its message, and the routine is
    // removed.
    Frame();
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
    EXPECT_EQ(log.Of(Engine::LogType::Exception), (Lines{"Routine failed: derailed"}));
}

using TasksTest = EngineTest;

TEST_F(TasksTest, ResumeAtTheStartOfAFrameBeforeComponents) {
    AddRecorder(GameObject::Create("a"), "a");
    journal.Take();
    Engine::Tasks::Run(Ticker(journal, "task", 1));
    Frame();
    // The task resumes ahead of even a.Start, unlike a component's routine, which would come after
    // a.Update.
    EXPECT_EQ(journal.Take(), (Lines{"task@0", "task@1", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(TasksTest, CancellingEndsThePollingQuietly) {
    Engine::CancellationSource cancel;
    int polls = 0;
    // The body ignores its token and loops for ever. It is the token handed to Run that ends it,
    // at one of its waits.
    auto poll = [&](Engine::CancellationToken) -> Routine {
        while (true) {
            co_await WaitSeconds{0.5};
            ++polls;
        }
    };
    RoutineHandle handle = Engine::Tasks::Run(poll(cancel.Token()), cancel.Token());
    Frames(10);  // one second
    // Waits of 0.5 s end in frames 5 and 10. Without the cancellation, the next ten frames would
    // add two more.
    EXPECT_EQ(polls, 2);
    cancel.Cancel();
    Frames(10);
    EXPECT_EQ(polls, 2);
    EXPECT_FALSE(Engine::Tasks::IsRunning(handle));
}

TEST_F(TasksTest, TaskWithNothingToWaitForCompletesInsideRun) {
    bool done = false;
    auto immediate = [&]() -> Routine {
        done = true;
        co_return;
    };
    RoutineHandle handle = Engine::Tasks::Run(immediate());
    EXPECT_TRUE(done);
    // Nothing is left to track, so an invalid handle here means the task is finished, not that it
    // was refused.
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(TasksTest, ComponentMadeByATaskStartsAtTheNextFrame) {
    auto maker = [this]() -> Routine {
        co_await WaitFrame{};
        AddRecorder(GameObject::Create("made"), "made");
    };
    Engine::Tasks::Run(maker());
    Frame();
    // The object is made at the start of frame 1, before the components run. Awake and OnEnable
    // happen at once, but Start and the updates are held back to the next frame.
    EXPECT_EQ(journal.Take(), (Lines{"made.Awake", "made.OnEnable"}));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"made.Start", "made.Update", "made.LateUpdate"}));
}

}  // namespace
