/*
 * Checks which buttons a press reaches while an interaction filter is set, and what happens when
 * the filter is lifted or its target is destroyed. Two buttons share one journal with the filter's
 * reaction, so comparing the whole journal proves both what ran and in which order. Input is
 * injected one frame at a time: a new input step begins, the touch or mouse event is added, and
 * then the frame runs. Touches with several finger ids and a mouse that does not count as a touch
 * go through the same checks.
 */
#include "input/doze_standalone_input_module.h"

#include <gtest/gtest.h>

#include "engine/ui/event_handlers.h"
#include "input_fixture.h"

using Lines = std::vector<std::string>;

namespace {

// Notes downs, ups and drags, to show that a filtered press reaches nothing at all.
class PressRecorder : public Engine::Component,
                      public Engine::UI::IPointerDownHandler,
                      public Engine::UI::IPointerUpHandler,
                      public Engine::UI::IBeginDragHandler,
                      public Engine::UI::IDragHandler {
public:
    // The journal is held by reference, so it has to outlive the component.
    explicit PressRecorder(Lines& journal) : _journal(journal) {}
    void OnPointerDown(Engine::UI::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { Note("Up"); }
    void OnBeginDrag(Engine::UI::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(Engine::UI::PointerEventData&) override { Note("Drag"); }

private:
    void Note(const char* event) { _journal.push_back(GetGameObject()->Name() + "." + event); }
    Lines& _journal;
};

class FilterTest : public InputTest {
protected:
    // Only "other" carries a PressRecorder. A tap on "allowed" therefore leaves a single Click
    // entry, while a tap on "other" leaves Down, Up and Click. The label is a child of "allowed",
    // for testing a press that lands on a descendant of the filter's target.
    FilterTest() {
        allowed = AddButton("allowed", 100, 100, 200, 100);
        other = AddButton("other", 600, 100, 200, 100);
        AddImage(allowed->GetTransform(), "label", 10, 10, 50, 50);
        other->GetGameObject()->AddComponent<PressRecorder>(journal);
    }
    // Makes "allowed" the filter's target. The reaction may be empty, as the mouse test shows.
    void Filter(std::function<void()> reaction) {
        Manager().FilterInteraction(allowed->GetGameObject(), std::move(reaction));
    }
    Engine::UI::Button* allowed = nullptr;
    Engine::UI::Button* other = nullptr;
};

TEST_F(FilterTest, WithoutAFilterEveryButtonWorks) {
    Tap({650, 150});
    Tap({150, 150});
    EXPECT_EQ(journal, (Lines{"other.Down", "other.Up", "other.Click", "allowed.Click"}));
}

TEST_F(FilterTest, APressElsewhereIsSwallowedWhole) {
    Filter([this] { journal.push_back("reaction"); });
    NextInput();
    Engine::Input::InjectTouch(0, {650, 150}, Engine::TouchPhase::Began);
    Frame();
    NextInput();
    // Without a filter this move would begin a drag on "other". Since the press was swallowed at
    // its start, the move and the release have to be swallowed with it.
    Engine::Input::InjectTouch(0, {700, 400}, Engine::TouchPhase::Moved);
    Frame();
    NextInput();
    Engine::Input::InjectTouch(0, {700, 400}, Engine::TouchPhase::Ended);
    Frame();
    Tap({900, 1500});  // on nothing at all
    EXPECT_EQ(journal, Lines{});
    // A swallowed press does not select anything either.
    EXPECT_EQ(module->CurrentSelected(), nullptr);
}

// The click comes before the reaction, and the filter stays in force afterwards, so a second tap
// triggers the pair again.
TEST_F(FilterTest, TheReactionRunsAfterTheAllowedObjectsRelease) {
    Filter([this] { journal.push_back("reaction"); });
    Tap({150, 150});
    Tap({120, 120});  // on its label, inside it
    EXPECT_EQ(journal, (Lines{"allowed.Click", "reaction", "allowed.Click", "reaction"}));
    EXPECT_TRUE(module->IsInteractionFilterActive());
}

TEST_F(FilterTest, TheReactionMayLiftTheFilter) {
    Filter([this] {
        journal.push_back("reaction");
        // The filter is removed from inside its own reaction, while that callback is still
        // running. The next tap then reaches "other" as if no filter had been set.
        Manager().FilterInteraction(nullptr, nullptr);
    });
    Tap({150, 150});
    Tap({650, 150});
    EXPECT_EQ(journal, (Lines{"allowed.Click", "reaction", "other.Down", "other.Up", "other.Click"}));
}

TEST_F(FilterTest, AFilterOnADestroyedObjectFiltersNothing) {
    Filter([this] { journal.push_back("reaction"); });
    // With its target gone the filter must count as inactive; otherwise no press could match it
    // and the whole screen would stay blocked.
    Engine::Object::Destroy(allowed->GetGameObject());
    Frame();
    EXPECT_FALSE(Manager().IsInteractionFilterActive());
    Tap({650, 150});
    EXPECT_EQ(journal, (Lines{"other.Down", "other.Up", "other.Click"}));
}

// The platform numbers real fingers from 1; finger 0 is also the mouse. Every one of them taps,
// drags and is filtered the same way.
TEST_F(FilterTest, EveryFingerTapsDragsAndIsFilteredAlike) {
    using Engine::TouchPhase;
    for (int finger : {0, 1, 2, 10}) {
        SCOPED_TRACE(testing::Message() << "finger " << finger);
        journal.clear();
        Tap({650, 150}, finger);
        EXPECT_EQ(journal, (Lines{"other.Down", "other.Up", "other.Click"}));

        journal.clear();
        Touch(finger, {650, 150}, TouchPhase::Began);
        Touch(finger, {700, 150}, TouchPhase::Moved);
        Touch(finger, {700, 150}, TouchPhase::Ended);
        // One move raises both BeginDrag and Drag, and a press that became a drag ends with Up and
        // no Click.
        EXPECT_EQ(journal, (Lines{"other.Down", "other.BeginDrag", "other.Drag", "other.Up"}));

        journal.clear();
        Filter([this] { journal.push_back("reaction"); });
        Tap({650, 150}, finger);
        Tap({150, 150}, finger);
        // Lifts the filter before the next finger's turn, whose first tap expects "other" to
        // respond.
        Manager().FilterInteraction(nullptr, nullptr);
        EXPECT_EQ(journal, (Lines{"allowed.Click", "reaction"}));
    }
}

TEST_F(FilterTest, TwoFingersPressTwoButtonsAtOnce) {
    using Engine::TouchPhase;
    Touch(1, {150, 150}, TouchPhase::Began);
    Touch(2, {650, 150}, TouchPhase::Began);
    Touch(2, {650, 150}, TouchPhase::Ended);
    Touch(1, {150, 150}, TouchPhase::Ended);
    // Finger 2 is lifted first, so its button clicks first although finger 1 went down earlier.
    EXPECT_EQ(journal, (Lines{"other.Down", "other.Up", "other.Click", "allowed.Click"}));

    // A press swallowed by the filter belongs to its own finger only.
    journal.clear();
    Filter([this] { journal.push_back("reaction"); });
    Touch(1, {650, 150}, TouchPhase::Began);
    Touch(2, {150, 150}, TouchPhase::Began);
    Touch(1, {650, 150}, TouchPhase::Ended);
    Touch(2, {150, 150}, TouchPhase::Ended);
    EXPECT_EQ(journal, (Lines{"allowed.Click", "reaction"}));
}

// Switches off the treatment of the mouse as a touch, so that the presses arrive as mouse button
// events. The first, on "other", is swallowed; the second clicks "allowed", and the empty reaction
// adds nothing.
TEST_F(FilterTest, AMouseThatIsNoTouchIsFilteredToo) {
    Engine::Input::SetMouseAsTouch(false);
    Filter(nullptr);
    for (glm::vec2 at : {glm::vec2{650, 150}, glm::vec2{150, 150}}) {
        NextInput();
        Engine::Input::SetMousePosition(at);
        Engine::Input::InjectMouseButton(0, true);
        Frame();
        NextInput();
        Engine::Input::InjectMouseButton(0, false);
        Frame();
    }
    EXPECT_EQ(journal, Lines{"allowed.Click"});
}

}  // namespace
