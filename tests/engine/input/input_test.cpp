/*
 * Injects raw touch, mouse and key events and checks the per-frame view that Input builds from
 * them, then does the same for screen size and safe area. BeginFrame marks the boundary: one-frame
 * facts such as a key going down, a touch delta or an ended touch last until the next call, while
 * held buttons and resting fingers carry over. Both Input and Screen keep process-wide state, so
 * tests reset it around their checks.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "support/allocation_counter.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::Touch;
using Engine::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
    // Each row is one frame. The two resting rows match no branch below and inject nothing, which
    // is what makes the touch Stationary. The delta is measured from the previous frame and not
    // from the last event: 10,20 to 12,24 to 16,28 within one frame gives 6,8.
    const struct {
        const char* step;
        TouchPhase phase;
        glm::vec2 position;
        glm::vec2 delta;
    } frames[] = {
        {"down", TouchPhase::Began, {10, 20}, {0, 0}},
        {"resting", TouchPhase::Stationary, {10, 20}, {0, 0}},
        {"dragged twice", TouchPhase::Moved, {16, 28}, {6, 8}},
        {"resting again", TouchPhase::Stationary, {16, 28}, {0, 0}},
        {"lifted", TouchPhase::Ended, {16, 28}, {0, 0}},
    };
    for (const auto& frame : frames) {
        Input::BeginFrame();
        const std::string step = frame.step;
        if (step == "down") {
            Input::InjectTouch(3, {10, 20}, TouchPhase::Began);
        } else if (step == "dragged twice") {
            Input::InjectTouch(3, {12, 24}, TouchPhase::Moved);
            Input::InjectTouch(3, {16, 28}, TouchPhase::Moved);
        } else if (step == "lifted") {
            Input::InjectTouch(3, {16, 28}, TouchPhase::Ended);
        }
        ASSERT_EQ(Input::TouchCount(), 1) << step;
        const Touch& touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 3) << step;
        EXPECT_EQ(touch.phase, frame.phase) << step;
        EXPECT_EQ(touch.position, frame.position) << step;
        EXPECT_EQ(touch.deltaPosition, frame.delta) << step;
    }
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0) << "an ended touch is gone the frame after";
}

TEST_F(InputTest, TapWithinOneFrameIsSeenBeganThenEnded) {
    Input::BeginFrame();
    Input::InjectTouch(1, {5, 5}, TouchPhase::Began);
    // The lift arrives while the touch is still Began, so it is held back until the next frame.
    // Otherwise code that looks once per frame would miss the press of a quick tap.
    Input::InjectTouch(1, {5, 5}, TouchPhase::Ended);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownIn) {
    Input::BeginFrame();
    // Finger 7 goes down before finger 2 and stays ahead of it: the order comes from the presses,
    // not from the ids.
    Input::InjectTouch(7, {1, 1}, TouchPhase::Began);
    Input::InjectTouch(2, {2, 2}, TouchPhase::Began);
    Input::InjectTouch(9, {3, 3}, TouchPhase::Moved);  // never went down: ignored
    Input::BeginFrame();
    // A cancelled touch is still listed in this frame and removed at the next one, which moves
    // finger 2 from index 1 to index 0. Indexes therefore do not identify a finger across frames;
    // fingerId does.
    Input::InjectTouch(7, {1, 1}, TouchPhase::Canceled);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::Touches()[0].fingerId, 7);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::Touches()[1].fingerId, 2);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, LeftMouseButtonIsAlsoTouchZero) {
    Input::BeginFrame();
    // The position is set before the press so that the touch begins at 100,50.
    Input::SetMousePosition({100, 50});
    Input::InjectMouseButton(0, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 50));

    Input::BeginFrame();
    // Moving the mouse while the button is held is enough to move the touch, with no touch event
    // injected. The delta is 110 - 100 and 40 - 50.
    Input::SetMousePosition({110, 40});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -10));

    Input::BeginFrame();
    Input::InjectMouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, OtherButtonsAndTouchlessMouseMakeNoTouch) {
    Input::SetMouseAsTouch(false);
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(1, true);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // An unknown button number reads as up and is ignored when injected, unlike an out-of-range
    // key, for which GetKey throws.
    EXPECT_FALSE(Input::GetMouseButton(7));
    Input::InjectMouseButton(7, true);  // no such button: ignored
}

TEST_F(InputTest, KeysAreDownOnlyInTheFrameTheyWerePressed) {
    Input::BeginFrame();
    Input::InjectKeyDown(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::M));

    Input::BeginFrame();
    Input::InjectKeyDown(KeyCode::Escape);  // the key repeating while held
    // A repeat is not a new press because the key was still held, so GetKeyDown stays false while
    // GetKey remains true.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::InjectKeyUp(KeyCode::Escape);
    Input::InjectKeyDown(KeyCode::F1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    EXPECT_THROW(Input::GetKey(KeyCode::Count), std::out_of_range);
}

TEST_F(InputTest, SteadyFramesWithTouchesAllocateNothing) {
    // Both fingers go down before the counter starts, so only the steady state is measured. Finger
    // 0 then moves on each frame and Space goes down and up within it, to keep the update paths
    // busy; finger 1 just rests.
    Input::InjectTouch(0, {1, 1}, TouchPhase::Began);
    Input::InjectTouch(1, {2, 2}, TouchPhase::Began);
    AllocationCounter counter;
    for (int frame = 0; frame < 20; ++frame) {
        Input::BeginFrame();
        Input::InjectTouch(0, {1.0f + frame, 1}, TouchPhase::Moved);
        Input::InjectKeyDown(KeyCode::Space);
        Input::InjectKeyUp(KeyCode::Space);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(InputTest, GyroscopeIsAPlainSwitch) {
    // The switch is off after the fixture's reset, and setting it needs no frame boundary to show.
    EXPECT_FALSE(Input::GyroEnabled());
    Input::SetGyroEnabled(true);
    EXPECT_TRUE(Input::GyroEnabled());
}

TEST(Screen, SizeSetsTheSafeAreaUntilTheSafeAreaIsSet) {
    // This test does not use the fixture, so it resets Screen itself, first to start from the
    // defaults and again at the end to leave them for later tests.
    Engine::Screen::Reset();
    EXPECT_EQ(Engine::Screen::Width(), Engine::Screen::kDefaultWidth);
    Engine::Screen::Set(1080, 2400, 420.0f);
    EXPECT_EQ(Engine::Screen::Height(), 2400);
    EXPECT_FLOAT_EQ(Engine::Screen::Dpi(), 420.0f);
    EXPECT_EQ(Engine::Screen::SafeArea(), Engine::Rect(0, 0, 1080, 2400));
    // From here the safe area no longer equals the whole screen. It starts at y 60 and includes
    // that edge, so 60 is inside and 30 is outside.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 60, 1080, 2280));
    EXPECT_FALSE(Engine::Screen::SafeArea().Contains({10, 30}));
    EXPECT_TRUE(Engine::Screen::SafeArea().Contains({10, 60}));
    // A zero width is refused with an exception, not clamped.
    EXPECT_THROW(Engine::Screen::Set(0, 100, 96.0f), std::invalid_argument);

    Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::kNeverSleep);
    Engine::Screen::Reset();
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::kSystemSetting);
}

}  // namespace
