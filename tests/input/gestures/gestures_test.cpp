/*
 * Drives the gesture hub with injected fingers, one frame of 0.1 s at a time, and checks when pan,
 * pinch, twist, press and swipe are recognised, fail or return to Ready. Results are read from a
 * gesture's state and values or from a journal of its events. The hub keeps plain pointers and
 * never drops a gesture, so a gesture must live as long as frames run: those made inside a loop
 * are stored with Keep, while those on a test's stack serve that test's frames alone. Gestures
 * from earlier loop cases go on receiving fingers, so the cases lift all fingers before the next
 * one begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include <glm/trigonometric.hpp>

#include "gestures_fixture.h"
#include "input/gestures/pan_gesture.h"
#include "input/gestures/press_gesture.h"
#include "input/gestures/rotate_gesture.h"
#include "input/gestures/swipe_gesture.h"
#include "input/gestures/zoom_gesture.h"
#include "support/allocation_counter.h"

using namespace Corvane::InputGestures;
using State = AbstractGesture::State;

namespace {

// Every event of a gesture, in the order they were raised.
template <typename Gesture>
void Record(Gesture& gesture, std::vector<std::string>& journal) {
    // The handlers hold the journal by reference, so it must still exist whenever the gesture
    // raises an event.
    gesture.GestureRecognizedEvent.Subscribe([&journal](Gesture&) { journal.push_back("recognized"); });
    // A PressGesture offers only the recognised event to subscribe to, so the other two are
    // compiled just for the remaining types.
    if constexpr (!std::is_same_v<Gesture, PressGesture>) {
        gesture.GestureDraggingEvent.Subscribe([&journal](Gesture&) { journal.push_back("dragging"); });
        gesture.GestureCompleteEvent.Subscribe([&journal](Gesture&) { journal.push_back("complete"); });
    }
}

using Journal = std::vector<std::string>;

// Fingers on a phone get ids from 1 up; the desktop's mouse is finger 0. Every gesture must take them alike.
class FingerIdTest : public GesturesTest, public ::testing::WithParamInterface<int> {};

// The default threshold must be exceeded, not just reached: a move of 10 px leaves the pan
// unrecognised and 11 px recognises it.
TEST_P(FingerIdTest, APanIsRecognisedJustPastItsThreshold) {
    const int id = GetParam();
    struct Case {
        float distance;
        bool recognised;
    };
    for (const Case c : {Case{10.0f, false}, Case{11.0f, true}}) {
        auto& pan = Keep<PanGesture>();
        Down(id, {500, 500});
        Move(id, {500 + c.distance, 500});
        EXPECT_EQ(pan.IsRecognizedAndRecognizing(), c.recognised) << c.distance << " px, finger " << id;
        Up(id, {500 + c.distance, 500});
        // A frame without fingers between the cases, so that the pans already in the hub start the
        // next case afresh.
        Wait(1);
    }
}

TEST_P(FingerIdTest, APinchAndATwistWorkWithAnyTwoFingers) {
    const int first = GetParam();
    // The two ids are deliberately not neighbours: the pairs run from 0 and 3 up to 9 and 12, so
    // nothing may assume consecutive ids.
    const int second = first + 3;
    ZoomGesture zoom;
    RotateGesture rotate;
    hub->AddGesture(&rotate);
    hub->AddGesture(&zoom);
    Frame({{first, {900, 500}, Engine::TouchPhase::Began}, {second, {1000, 500}, Engine::TouchPhase::Began}});
    // The distance grows from 100 to 111 px along a level line. That is enough for a pinch, while
    // the angle does not change, so the twist stays unrecognised.
    Frame({{second, {1011, 500}}});
    EXPECT_TRUE(zoom.IsRecognizedAndRecognizing());
    EXPECT_FALSE(rotate.IsRecognizedAndRecognizing());
}

INSTANTIATE_TEST_SUITE_P(Fingers, FingerIdTest, ::testing::Values(0, 1, 2, 9));

TEST_F(GesturesTest, APanThresholdGivenAsAScreenFractionIsOfTheLongerSide) {
    PanGesture pan;
    // 0.02 of the longer side, 1920 px, is 38.4 px. The finger below moves along the shorter side
    // and is still measured against that: 38 px is too little, 39 px is enough.
    pan.SetMinPanDistance(0.02f);
    EXPECT_FLOAT_EQ(pan.MinPanDistancePixelsNow(), 38.4f);
    hub->AddGesture(&pan);
    Down(1, {100, 100});
    Move(1, {100, 138});
    EXPECT_EQ(pan.GetState(), State::Recognizing);
    Move(1, {100, 139});
    EXPECT_TRUE(pan.IsRecognizedAndRecognizing());
}

TEST_F(GesturesTest, APanReportsWhereItBeganWasAndIs) {
    PanGesture pan;
    Record(pan, journal);
    hub->AddGesture(&pan);
    Down(1, {100, 100});
    Move(1, {120, 100});
    EXPECT_EQ(pan.DragStartPositionPixels(), glm::vec2(100, 100));
    // At recognition the previous position is still the start.
    EXPECT_EQ(pan.DragPreviousPositionPixels(), glm::vec2(100, 100));
    EXPECT_EQ(pan.DragCurrentPositionPixels(), glm::vec2(120, 100));
    Move(1, {130, 110});
    EXPECT_EQ(pan.DragPreviousPositionPixels(), glm::vec2(120, 100));
    EXPECT_EQ(pan.DragCurrentPositionPixels(), glm::vec2(130, 110));
    EXPECT_NEAR(pan.DragCurrentPosition().x, 130.0f / 1920.0f, 1e-6f);
    Up(1, {130, 110});
    // The recognising move raises no dragging event; the second move does, and the lift completes
    // the pan. A pinch differs here, as it drags in the frame that recognises it.
    EXPECT_EQ(journal, (Journal{"recognized", "dragging", "complete"}));
    EXPECT_EQ(pan.GetState(), State::Ready);
}

TEST_F(GesturesTest, ASecondFingerEndsAPanAndLiftingItStartsANewOne) {
    PanGesture pan;
    Record(pan, journal);
    hub->AddGesture(&pan);
    Down(1, {100, 100});
    Move(1, {150, 100});
    Down(2, {800, 800});
    // The second finger completes the running pan in the very frame it lands, and the pan goes to
    // Ready instead of Failed.
    EXPECT_EQ(journal, (Journal{"recognized", "complete"}));
    EXPECT_EQ(pan.GetState(), State::Ready);
    // Two fingers: a pan cannot start.
    Move(1, {200, 100});
    EXPECT_EQ(pan.GetState(), State::Ready);
    Up(2, {800, 800});
    Wait(1);
    EXPECT_EQ(pan.GetState(), State::Recognizing);
    // The new pan starts where the remaining finger is now, at (200, 100), not where it first went
    // down. So 205 is a move of only 5 px, and 215, with 15 px, passes the threshold.
    EXPECT_EQ(pan.DragStartPositionPixels(), glm::vec2(200, 100));
    Move(1, {205, 100});
    EXPECT_EQ(pan.GetState(), State::Recognizing);
    Move(1, {215, 100});
    EXPECT_TRUE(pan.IsRecognizedAndRecognizing());
}

TEST_F(GesturesTest, AVetoedGestureStaysFailedUntilEveryFingerIsLifted) {
    bool enabled = false;
    // The predicate is asked again as frames go by, and it captures the flag by reference so that
    // the test can change its answer midway.
    PanGesture pan([&enabled] { return enabled; });
    hub->AddGesture(&pan);
    Down(1, {100, 100});
    EXPECT_EQ(pan.GetState(), State::Failed);
    enabled = true;
    // The flag allows the pan again and the finger travels far past the threshold, but a failed
    // gesture does not recover while that finger is down.
    Move(1, {300, 100});
    Move(1, {500, 100});
    EXPECT_EQ(pan.GetState(), State::Failed);
    Up(1, {500, 100});
    EXPECT_EQ(pan.GetState(), State::Ready);
    Down(1, {100, 100});
    Move(1, {150, 100});
    EXPECT_TRUE(pan.IsRecognizedAndRecognizing());
}

TEST_F(GesturesTest, AVetoDuringADragCompletesThePan) {
    bool enabled = true;
    PanGesture pan([&enabled] { return enabled; });
    Record(pan, journal);
    hub->AddGesture(&pan);
    Down(1, {100, 100});
    Move(1, {150, 100});
    enabled = false;
    Move(1, {160, 100});
    // The finger moved in the vetoed frame too, yet the pan raises "complete" and no "dragging"
    // for it.
    EXPECT_EQ(journal, (Journal{"recognized", "complete"}));
    // Completed, not failed: it is Ready, and the veto makes the next frame fail it.
    EXPECT_EQ(pan.GetState(), State::Ready);
}

TEST_F(GesturesTest, TheHubCallsOnceWithNoFingersAfterTheLastOneLeavesAndThenNotAtAll) {
    // Records how many touches the hub hands over on each call, so the length of the list is also
    // the number of calls.
    struct Counting : AbstractGesture {
        std::vector<std::size_t> calls;
        void ProcessTouches(const Touches& touches) override { calls.push_back(touches.size()); }
    } counting;
    hub->AddGesture(&counting);
    Wait(2);
    Down(1, {10, 10});
    Frame({{2, {40, 40}, Engine::TouchPhase::Began}});
    Up(1, {10, 10});
    Up(2, {40, 40});
    Wait(3);
    // The two waiting frames before the first touch bring no call. Then come one finger, two, one
    // after the first lift, and zero after the last. The three frames that follow add nothing, so
    // a gesture gets exactly one empty call in which to reset.
    EXPECT_EQ(counting.calls, (std::vector<std::size_t>{1, 2, 1, 0}));
}

TEST_F(GesturesTest, TwoFingersTooCloseStartNeitherATwistNorAPinch) {
    struct Case {
        float apart;
        State expected;
    };
    // The minimum distance is inclusive: at 9 px both gestures stay Ready, at 10 px both begin
    // Recognizing.
    for (const Case c : {Case{9.0f, State::Ready}, Case{10.0f, State::Recognizing}}) {
        auto& rotate = Keep<RotateGesture>();
        auto& zoom = Keep<ZoomGesture>();
        Frame({{1, {500, 500}, Engine::TouchPhase::Began}, {2, {500 + c.apart, 500}, Engine::TouchPhase::Began}});
        EXPECT_EQ(rotate.GetState(), c.expected) << c.apart;
        EXPECT_EQ(zoom.GetState(), c.expected) << c.apart;
        Frame({{1, {500, 500}, Engine::TouchPhase::Ended}, {2, {500 + c.apart, 500}, Engine::TouchPhase::Ended}});
        Wait(1);
    }
}

TEST_F(GesturesTest, APinchIsRecognisedOnAChangeAboveTenPixelsAndDragsInTheSameFrame) {
    struct Case {
        float to;
        bool recognised;
    };
    // Earlier cases' gestures still see the fingers: each case keeps its own journal.
    std::deque<Journal> journals;
    // The fingers start 100 px apart. At 110 the change is exactly 10 and not enough; 111 and 89
    // both differ by 11, so spreading and pinching count alike, with factors of 1.11 and 0.89.
    for (const Case c : {Case{110.0f, false}, Case{111.0f, true}, Case{89.0f, true}}) {
        // A deque keeps its elements in place when it grows at the end. In a vector the growth
        // could move the journals and leave the handlers of earlier gestures with dangling
        // references.
        Journal& journal = journals.emplace_back();
        auto& zoom = Keep<ZoomGesture>();
        Record(zoom, journal);
        Frame({{1, {500, 500}, Engine::TouchPhase::Began}, {2, {600, 500}, Engine::TouchPhase::Began}});
        Frame({{2, {500 + c.to, 500}}});
        EXPECT_EQ(zoom.IsRecognizedAndRecognizing(), c.recognised) << c.to;
        EXPECT_EQ(journal, c.recognised ? (Journal{"recognized", "dragging"}) : Journal{}) << c.to;
        if (c.recognised) {
            EXPECT_NEAR(zoom.ZoomDeltaFactor(), c.to / 100.0f, 1e-5f);
        }
        Frame({{1, {500, 500}, Engine::TouchPhase::Ended}, {2, {500 + c.to, 500}, Engine::TouchPhase::Ended}});
        Wait(1);
    }
}

TEST_F(GesturesTest, ZoomFactorsCompareWithTheStartAndWithThePreviousFrame) {
    ZoomGesture zoom;
    hub->AddGesture(&zoom);
    Frame({{1, {500, 500}, Engine::TouchPhase::Began}, {2, {600, 500}, Engine::TouchPhase::Began}});
    Frame({{2, {650, 500}}});
    Frame({{1, {425, 500}}, {2, {725, 500}}});
    // The distance goes from 100 to 150 and then to 300 px. Against the previous frame that is 300
    // / 150 = 2, against the start 300 / 100 = 3.
    EXPECT_FLOAT_EQ(zoom.ZoomDeltaFactor(), 2.0f);
    EXPECT_FLOAT_EQ(zoom.ZoomFactor(), 3.0f);
    // Both fingers spread evenly about 575: the point between them stays put.
    EXPECT_NEAR(zoom.ZoomCenterPositionPixels().x, 575.0f, 1e-3f);
    EXPECT_NEAR(zoom.ZoomCenterPositionPixels().y, 500.0f, 1e-3f);
    // A third finger ends it.
    Frame({{3, {100, 100}, Engine::TouchPhase::Began}});
    EXPECT_EQ(zoom.GetState(), State::Ready);
}

TEST_F(GesturesTest, ATwistIsRecognisedPastFiveDegrees) {
    struct Case {
        float degrees;
        bool recognised;
    };
    // A turn of exactly five degrees is a tie that float rounding decides either way.
    for (const Case c : {Case{4.9f, false}, Case{6.0f, true}, Case{-6.0f, true}}) {
        auto& rotate = Keep<RotateGesture>();
        const glm::vec2 centre{960, 540};
        Frame({{1, centre - glm::vec2(100, 0), Engine::TouchPhase::Began},
               {2, centre + glm::vec2(100, 0), Engine::TouchPhase::Began}});
        const float a = glm::radians(c.degrees);
        const glm::vec2 arm = 100.0f * glm::vec2(std::cos(a), std::sin(a));
        // Both fingers turn about the centre on arms of 100 px, so their distance stays at 200 px
        // and only the angle changes.
        Frame({{1, centre - arm}, {2, centre + arm}});
        EXPECT_EQ(rotate.IsRecognizedAndRecognizing(), c.recognised) << c.degrees;
        if (c.recognised) {
            // From the current line back to where it began: the opposite sign of the turn.
            EXPECT_NEAR(rotate.RotateAngleDegrees(), -c.degrees, 1e-3f);
            // This is the first frame after the start, so the change since the previous frame
            // equals the whole turn.
            EXPECT_NEAR(rotate.RotateDeltaAngleDegrees(), -c.degrees, 1e-3f);
            EXPECT_NEAR(rotate.RotateCenterPositionPixels().x, centre.x, 0.05f);
            EXPECT_NEAR(rotate.RotateCenterPositionPixels().y, centre.y, 0.05f);
        }
        Frame({{1, centre - arm, Engine::TouchPhase::Ended}, {2, centre + arm, Engine::TouchPhase::Ended}});
        Wait(1);
    }
}




class PressTest : public GesturesTest {
protected:
    // Lifts the finger the given time after it went down. The lift takes a frame of its own, so
    // one less is spent waiting: 0.2 s is a Down frame, one empty frame and the Up frame.
    void Tap(glm::vec2 at, double seconds) {
        Down(1, at);
        // Rounded because the quotient can fall just below a whole number: 0.3 / 0.1 gives
        // slightly less than 3 in doubles, and cutting it off would lose a frame.
        Wait(static_cast<int>(std::lround(seconds / kStep)) - 1);
        Up(1, at);
    }
};

TEST_F(PressTest, ADoubleTapNeedsBothPressesCloseInTimeAndPlace) {
    struct Case {
        const char* name;
        double pause;
        glm::vec2 second;
        bool recognised;
        int presses;
        State after;
    };
    // A recognised or failed press is back to Ready as soon as the finger is up.
    const Case cases[] = {
        {"half a second apart", 0.5, {505, 505}, true, 2, State::Ready},
        // The first press is forgotten: the second starts the count again.
        {"a pause of 1.1 s", 1.1, {505, 505}, false, 1, State::Recognizing},
        {"too far from the first", 0.5, {530, 500}, false, 1, State::Ready},
    };
    std::deque<Journal> journals;
    for (const Case& c : cases) {
        auto& press = Keep<PressGesture>();
        // Set before any finger goes down, since the default recognises a single press.
        press.RequiredPressCount = 2;
        Journal& journal = journals.emplace_back();
        Record(press, journal);
        Tap({500, 500}, 0.2);
        // After the first tap the gesture is still undecided and goes on waiting for the second,
        // although no finger touches the screen.
        EXPECT_EQ(press.GetState(), State::Recognizing) << c.name;
        // The second Down frame makes up the rest of the pause: 1.1 s is ten empty frames and then
        // the new press.
        Wait(static_cast<int>(std::lround(c.pause / kStep)) - 1);
        Tap(c.second, 0.2);
        EXPECT_EQ(press.GetState(), c.after) << c.name;
        EXPECT_EQ(press.PressCount(), c.presses) << c.name;
        EXPECT_EQ(journal, c.recognised ? Journal{"recognized"} : Journal{}) << c.name;
        // 1.5 s without fingers is longer than the 1.1 s pause after which a first press is
        // forgotten, so gestures of earlier cases do not carry a half-finished count into the next
        // one.
        Wait(15);
    }
}

TEST_F(PressTest, APressHeldLongerThanTheMaximumFails) {
    PressGesture press;
    hub->AddGesture(&press);
    Tap({500, 500}, 0.6);
    EXPECT_EQ(press.GetState(), State::Ready);  // failed, then back to Ready once nothing touches
    // Subscribed only after the long press, so the journal speaks for the second one, which at 0.3
    // s is short enough.
    Record(press, journal);
    Tap({500, 500}, 0.3);
    EXPECT_EQ(journal, (Journal{"recognized"}));
}

TEST_F(GesturesTest, ASwipeMustKeepToItsDirection) {
    struct Case {
        SwipeGesture::Direction direction;
        glm::vec2 travel;
        bool recognised;
    };
    // The vertical axis points up: moving from up to down has a negative y. Small deviations pass,
    // such as 20 px across on 100 px along (about 11 degrees), while 45 degrees or the opposite
    // way does not.
    const Case cases[] = {
        {SwipeGesture::Direction::FromLeftToRight, {100, 0}, true},
        {SwipeGesture::Direction::FromLeftToRight, {100, 100}, false},  // 45 degrees off
        {SwipeGesture::Direction::FromLeftToRight, {-100, 0}, false},
        {SwipeGesture::Direction::FromUpToDown, {10, -100}, true},
        {SwipeGesture::Direction::FromDownToUp, {0, 100}, true},
        {SwipeGesture::Direction::FromRightToLeft, {-100, 20}, true},
    };
    for (const Case& c : cases) {
        auto& swipe = Keep<SwipeGesture>();
        swipe.SwipeDirection = c.direction;
        Down(4, {500, 500});
        Move(4, glm::vec2(500, 500) + c.travel);
        EXPECT_EQ(swipe.IsRecognizedAndRecognizing(), c.recognised)
            << static_cast<int>(c.direction) << " " << c.travel.x << "," << c.travel.y;
        Up(4, glm::vec2(500, 500) + c.travel);
        Wait(1);
    }
}

TEST_F(GesturesTest, ASlowSwipeKeepsWaitingForSpeed) {
    SwipeGesture swipe;
    // The speed is a fraction of the longer screen side per second, so 1000 px are divided by
    // 1920.
    swipe.SetMinSwipeSpeed(1000.0f / 1920.0f);  // 1000 px a second
    hub->AddGesture(&swipe);
    Down(1, {500, 500});
    Move(1, {520, 500});  // 20 px in 0.1 s: 200 px a second
    // Being too slow does not fail the swipe; it stays Recognizing and the faster move below can
    // still complete it.
    EXPECT_EQ(swipe.GetState(), State::Recognizing);
    Move(1, {900, 500});  // 400 px in 0.2 s
    EXPECT_TRUE(swipe.IsRecognizedAndRecognizing());
}

TEST_F(GesturesTest, ASteadyDragDoesNotAllocate) {
    PanGesture pan;
    ZoomGesture zoom;
    RotateGesture rotate;
    int drags = 0;
    pan.GestureDraggingEvent.Subscribe([&drags](PanGesture&) { ++drags; });
    hub->AddGesture(&pan);
    hub->AddGesture(&rotate);
    hub->AddGesture(&zoom);
    Down(1, {100, 100});
    Move(1, {200, 100});
    Move(1, {210, 100});
    // Counting starts once the pan is recognised and has dragged, so whatever is allocated on the
    // way there is left out and only the steady state is measured.
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        Engine::Input::BeginFrame();
        Engine::Input::InjectTouch(1, {220.0f + i, 100.0f}, Engine::TouchPhase::Moved);
        // The hub is called directly instead of running a whole frame, which keeps the rest of the
        // engine's frame out of the count.
        hub->ProcessFrame();
    }
    EXPECT_EQ(counter.Count(), 0u);
    // At least ten and not exactly ten, because the last move before the counting started already
    // raised a drag.
    EXPECT_GE(drags, 10);
}

}  // namespace
