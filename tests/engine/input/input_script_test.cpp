/*
 * Plays short text scripts of drags, pinches, taps, waits, wheel turns and key presses into the
 * engine's input and checks what a game would see frame by frame. Parsing turns the text into
 * steps; each InjectFrame call then feeds one frame's events into Input, after BeginFrame has
 * opened that frame. Input is process-wide, so the fixture resets it before and after each test.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"

using Engine::Input;
using Engine::InputScript;
using Engine::KeyCode;
using Engine::TouchPhase;

namespace {

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // A failed parse is recorded with its error text but does not stop the test; the fallback
    // script spares callers an empty optional. value_or evaluates its argument even on success, so
    // the fallback text has to parse as well.
    static InputScript Parsed(std::string_view text) {
        std::string error;
        std::optional<InputScript> script = InputScript::Parse(text, error);
        EXPECT_TRUE(script.has_value()) << error;
        return script.value_or(*InputScript::Parse("", error));
    }
    // One frame as the game sees it.
    static void Step(InputScript& script) {
        // BeginFrame has to come first: it retires ended touches and the last frame's scroll,
        // which would otherwise mix with the new events.
        Input::BeginFrame();
        script.InjectFrame();
    }
};

TEST_F(InputScriptTest, ADragIsAPressMovesAndALiftOfTheSameFinger) {
    // Four moves cover 200 by 400, so each adds 50,100. The press and the lift take a frame
    // apiece, and the lift stays at 300,600.
    InputScript script = Parsed("drag 3 100,200 300,600 4");
    EXPECT_EQ(script.FrameCount(), 6);
    const struct {
        TouchPhase phase;
        glm::vec2 at;
    } expected[] = {{TouchPhase::Began, {100, 200}}, {TouchPhase::Moved, {150, 300}}, {TouchPhase::Moved, {200, 400}},
                    {TouchPhase::Moved, {250, 500}}, {TouchPhase::Moved, {300, 600}}, {TouchPhase::Ended, {300, 600}}};
    for (const auto& frame : expected) {
        Step(script);
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
        EXPECT_EQ(Input::GetTouch(0).phase, frame.phase);
        EXPECT_EQ(Input::GetTouch(0).position, frame.at);
    }
    EXPECT_TRUE(script.Finished());
    Step(script);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputScriptTest, FingerZeroIsTheMouseAndItsButton) {
    InputScript script = Parsed("drag 0 10,10 30,10 2");
    Step(script);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step(script);
    // This third step is the last move, so the button is still held at 30,10; the release takes a
    // frame of its own.
    Step(script);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(30, 10));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Step(script);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputScriptTest, APinchSpreadsTwoFingersAboutItsCentreAndStepsRunInTurn) {
    // In frames: pinch 4 (press, two moves, lift), wait 3, wheel 2, key 3 including its release,
    // tap 2. The fingers' offset from the centre goes 50, 75, 100 along x.
    InputScript script = Parsed("pinch 500,400 50 100 2; wait 3\nwheel 700,800 -2; key Home 2; tap 5 1,2");
    Step(script);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(450, 400));
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(550, 400));
    Step(script);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(575, 400));
    Step(script);
    Step(script);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(600, 400));
    for (int i = 0; i < 3; ++i) {  // the wait
        Step(script);
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
    }
    // A wheel amount of -2 is spread over two frames of one notch each.
    for (int i = 0; i < 2; ++i) {
        Step(script);
        EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, -1));
        EXPECT_EQ(Input::MousePosition(), glm::vec2(700, 800));
    }
    Step(script);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Home));
    Step(script);
    EXPECT_TRUE(Input::GetKey(KeyCode::Home));
    Step(script);
    EXPECT_FALSE(Input::GetKey(KeyCode::Home));
    Step(script);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step(script);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputScriptTest, AScriptThatDoesNotParseSaysWhichStepAndWhy) {
    // Steps are numbered from 1. In the third row the semicolon ends the step early, leaving a
    // drag without its remaining arguments.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"jump 1", "step 1 (jump): unknown step"},
        {"wait 2; drag 1 10,10 20", "step 2 (drag): expected: drag ID X,Y X,Y FRAMES"},
        {"drag 1 10;10 20,20 3", "step 1 (drag)"},
        {"drag -1 10,10 20,20 3", "step 1 (drag)"},
        {"wait 0", "step 1 (wait)"},
        {"wait 999999999", "step 1 (wait)"},
        {"wheel 1,1 0", "step 1 (wheel)"},
        {"key Shift 3", "known key name"},
        {"pinch 10,10 -5 20 3", "step 1 (pinch)"},
        {"tap 1 nan,3", "step 1 (tap)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error).has_value());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(InputScriptTest, KeyNamesAreTheEnginesOwn) {
    EXPECT_EQ(Engine::KeyFromName("Home"), KeyCode::Home);
    EXPECT_EQ(Engine::KeyFromName("UpArrow"), KeyCode::UpArrow);
    EXPECT_EQ(Engine::KeyFromName("Minus"), KeyCode::Minus);
    // Names are matched with case, and None is also the answer for a name that is not known.
    EXPECT_EQ(Engine::KeyFromName("home"), KeyCode::None);
    EXPECT_EQ(Engine::KeyFromName("None"), KeyCode::None);
}

}  // namespace
