/*
 * Runs frames by hand through the fixture's driver and checks what they move: the static Time
 * values, an attached TestClock, and the hooks and coroutines of live objects. The clock tests
 * compare UtcNow with a start date plus the summed frame time, to the exact value. The order tests
 * read the shared journal and empty it with Take just before the frame, so that the lines from
 * setting up do not count. The rest cover hostile conditions: the end of the calendar, a frame
 * started inside a frame, and allocation in a steady frame.
 */
#include "engine/scene/frame_driver.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/tasks.h"
#include "engine_fixture.h"
#include "support/allocation_counter.h"

using Engine::GameObject;
using Engine::Time;

namespace {

using FrameDriverTest = EngineTest;

TEST_F(FrameDriverTest, TimeAdvancesByEachFrame) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    Frame(0.25);
    Frame(0.5);
    EXPECT_EQ(Time::FrameCount(), 2);
    // Unequal frames tell the two values apart: DeltaTime is the last frame's 0.5, the time since
    // start the sum, 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.75);
}

TEST_F(FrameDriverTest, FixedStepMovesFrameTimeAndTestClockTogether) {
    Engine::TestClock clock(Engine::DateTime(2026, 3, 1));
    driver.SetFixedStep(0.5, &clock);
    driver.RunFrame();
    driver.RunFrame(0.01);  // the fixed step wins
    driver.RunFrame();
    driver.RunFrame();
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    // Four steps of 0.5 make 2.0; had the 0.01 been used, the sum would be 1.51.
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 2.0);
    EXPECT_EQ(clock.UtcNow(), Engine::DateTime(2026, 3, 1) + Engine::TimeSpan::FromSeconds(2.0));

    // Without a fixed step a call with no length has nothing to advance by and throws. Only the
    // step is cleared: the clock stays attached until SetTestClock replaces it.
    driver.ClearFixedStep();
    EXPECT_THROW(driver.RunFrame(), std::logic_error);
    EXPECT_EQ(driver.GetTestClock(), &clock);
    EXPECT_THROW(driver.SetFixedStep(0.0), std::invalid_argument);
    EXPECT_THROW(driver.RunFrame(-0.1), std::invalid_argument);
}

TEST_F(FrameDriverTest, FramesOfAnyLengthMoveTheTestClockByTheirTime) {
    Engine::TestClock clock(Engine::DateTime(2026, 3, 1));
    driver.SetTestClock(&clock);
    // A frame of zero length is legal, unlike a fixed step of zero; it adds nothing to 0.016 + 0.1
    // + 0.034 = 0.15.
    for (const double seconds : {0.016, 0.0, 0.1, 0.034}) {
        driver.RunFrame(seconds);
    }
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.15);
    EXPECT_EQ(clock.UtcNow(), Engine::DateTime(2026, 3, 1) + Engine::TimeSpan::FromSeconds(0.15));

    driver.SetTestClock(nullptr);
    driver.RunFrame(1.0);
    EXPECT_EQ(clock.UtcNow(), Engine::DateTime(2026, 3, 1) + Engine::TimeSpan::FromSeconds(0.15));
}

// Frames whose time is no whole number of ticks: rounded one by one they would leave the clock a
// tick short of the second (and the rules, which count whole seconds, a second behind) or run ahead.
TEST_F(FrameDriverTest, ManyFramesMoveTheTestClockByTheirSummedTimeWithoutDrift) {
    struct Case {
        double frame;
        int frames;
        double seconds;
    };
    // Each frame length times its count gives the whole seconds expected: 7 * 3600 = 25200 frames
    // of 1/7 s are 3600 s, long enough for a tiny error per frame to add up and show.
    for (const Case c : {Case{1.0 / 3.0, 3, 1.0}, Case{1.0 / 60.0, 180, 3.0}, Case{0.1, 10, 1.0},
                         Case{1.0 / 7.0, 7 * 3600, 3600.0}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frame << " s");
        Engine::TestClock clock(Engine::DateTime(2026, 3, 1));
        // The cases share one driver, so attaching a new clock must start its count afresh; time
        // summed for the previous clock would spoil the exact comparison.
        driver.SetTestClock(&clock);
        for (int i = 0; i < c.frames; ++i) {
            driver.RunFrame(c.frame);
        }
        EXPECT_EQ(clock.UtcNow(), Engine::DateTime(2026, 3, 1) + Engine::TimeSpan::FromSeconds(c.seconds));
        // The clock set by hand between frames (a player away) keeps what was set, and frames go on from it.
        clock.Set(Engine::DateTime(2026, 3, 2));
        driver.RunFrame(c.frame);
        EXPECT_EQ(clock.UtcNow(), Engine::DateTime(2026, 3, 2) + Engine::TimeSpan::FromSeconds(c.frame));
    }
    driver.SetTestClock(nullptr);
}

// A clock set to the last seconds of the calendar, stepped by huge frames, stays at its end and every
// frame still runs, so the run can end normally and save.
TEST_F(FrameDriverTest, FramesGoOnAtTheEndOfTheCalendar) {
    // The clock starts about 30 s before the end. Steps of 1 s reach it halfway through the 60
    // frames; the larger ones overshoot it in the first.
    for (const double step : {1.0, 1e7, 86400.0}) {
        SCOPED_TRACE(step);
        Engine::TestClock clock(Engine::DateTime::ParseIso8601("9999-12-31T23:59:30Z").value());
        driver.SetFixedStep(step, &clock);
        const int64_t before = Time::FrameCount();
        for (int frame = 0; frame < 60; ++frame) {
            ASSERT_NO_THROW(driver.RunFrame());
        }
        EXPECT_EQ(Time::FrameCount(), before + 60);
        EXPECT_EQ(clock.UtcNow(), Engine::DateTime::MaxValue());
        driver.ClearFixedStep();
        // Clearing the step leaves the clock attached, so it is detached here, before it goes out
        // of scope while the driver lives on.
        driver.SetTestClock(nullptr);
    }
}

TEST_F(FrameDriverTest, FrameStartHookSeesTheNewCountBeforeAnyComponent) {
    std::vector<int64_t> counts;
    driver.OnFrameStart = [&](int64_t frame) {
        counts.push_back(frame);
        journal.Add("frame start");
    };
    AddRecorder(GameObject::Create("a"), "a")->onUpdate = [&] { counts.push_back(Time::FrameCount()); };
    journal.Take();
    Frame();
    // The first 1 is the hook's argument, the second what the component reads in the same frame.
    EXPECT_EQ(counts, (std::vector<int64_t>{1, 1}));
    EXPECT_EQ(journal.Take().front(), "frame start");
}

TEST_F(FrameDriverTest, PhasesRunInTheDocumentedOrder) {
    Engine::SceneManager::RegisterScene("Added", [this](Engine::Scene&) { journal.Add("scene built"); });
    Recorder* a = AddRecorder(GameObject::Create("a"), "a");
    Recorder* doomed = AddRecorder(GameObject::Create("doomed"), "doomed");
    // Disabled before the journal is emptied, so its OnDisable is already gone and the frame shows
    // only its OnDestroy.
    doomed->SetEnabled(false);
    auto task = [this]() -> Engine::Routine {
        // The wait moves the journal line into the coming frame, where it marks the phase that
        // resumes tasks; the routine below does the same for component routines.
        co_await Engine::WaitFrame{};
        journal.Add("task");
    };
    auto routine = [this]() -> Engine::Routine {
        co_await Engine::WaitFrame{};
        journal.Add("routine");
    };
    Engine::Tasks::Run(task());
    a->StartRoutine(routine());
    Engine::SceneManager::LoadSceneAsync("Added", Engine::LoadSceneMode::Additive);
    Engine::Object::Destroy(doomed->GetGameObject());
    journal.Take();

    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"task", "a.Start", "a.Update", "routine", "a.LateUpdate", "scene built",
                                     "doomed.OnDestroy"}));
}

TEST_F(FrameDriverTest, SteadyFrameAllocatesNothing) {
    Recorder* a = AddRecorder(GameObject::Create("a"), "a");
    auto ticking = []() -> Engine::Routine {
        while (true) {
            co_await Engine::WaitFrame{};
            co_await Engine::WaitSeconds{0.05};
        }
    };
    a->StartRoutine(ticking());
    driver.OnFrameStart = [](int64_t) {};
    // The journal would allocate: silence the recorder and warm up.
    Frames(3);
    a->onUpdate = nullptr;
    struct Quiet : Engine::Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Quiet* quiet = GameObject::Create("quiet")->AddComponent<Quiet>();
    a->SetEnabled(false);
    // Quiet starts within these three frames, so the measured ones hold no first-time work; 3 + 10
    // gives its 13 updates.
    Frames(3);

    AllocationCounter counter;
    Frames(10);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(quiet->updates, 13);
}

TEST_F(FrameDriverTest, RunFrameInsideAFrameIsRefused) {
    bool refused = false;
    AddRecorder(GameObject::Create("a"), "a")->onUpdate = [&] {
        // Caught inside the hook, because the engine catches and logs what a hook throws and the
        // test would not see it.
        try {
            driver.RunFrame(0.1);
        } catch (const std::logic_error&) {
            refused = true;
        }
    };
    Frame();
    EXPECT_TRUE(refused);
    EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
