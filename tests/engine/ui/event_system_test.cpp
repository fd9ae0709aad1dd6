/*
 * Checks how pointer input becomes events on interface objects. Tests place image boxes on the
 * fixture's canvas, attach small recording components, and drive the event system by hand through
 * down, move, up and cancel; the recorders append lines to one shared journal, so a single
 * comparison covers which objects were told, what they were told and in which order. Two tests
 * instead switch input reading on and feed touches or mouse buttons through Engine::Input, one
 * frame at a time. The rest cover ray cast order, blocking, selection and destroyed targets.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using Engine::UI::EventSystem;
using Engine::UI::Image;
using Engine::UI::PointerEventData;

namespace {

using Lines = std::vector<std::string>;

// Writes "name.Event" for every pointer event it receives.
class PointerRecorder : public Engine::Component,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler,
                        public Engine::UI::IPointerClickHandler,
                        public Engine::UI::IBeginDragHandler,
                        public Engine::UI::IDragHandler,
                        public Engine::UI::IEndDragHandler {
public:
    // With drags false the component still implements the drag interfaces and still receives those
    // events; it just leaves them out of the journal.
    PointerRecorder(Lines& journal, bool drags) : _journal(journal), _drags(drags) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    // Keeps the movement of the latest drag event, so a test can check the step between two
    // positions and not only that a drag happened.
    void OnDrag(PointerEventData& event) override {
        Note("Drag");
        lastDelta = event.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

    glm::vec2 lastDelta{0.0f};

private:
    void Note(const char* event) {
        // The search finds "Drag" inside BeginDrag and EndDrag too, so one test filters all three
        // drag events.
        if (_drags || std::string(event).find("Drag") == std::string::npos) {
            _journal.push_back(GetGameObject()->Name() + "." + event);
        }
    }
    // A reference to the fixture's journal, which lets several recorders write into one list and
    // shows the order of events across objects.
    Lines& _journal;
    bool _drags;
};

// Only clicks: down and up go to whatever else is there.
class ClickOnly : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    explicit ClickOnly(Lines& journal) : _journal(journal) {}
    void OnPointerClick(PointerEventData&) override {
        _journal.push_back(GetGameObject()->Name() + ".Click");
    }

private:
    Lines& _journal;
};

// Only drags, like a scroll view.
class DragOnly : public Engine::Component,
                 public Engine::UI::IBeginDragHandler,
                 public Engine::UI::IDragHandler,
                 public Engine::UI::IEndDragHandler {
public:
    // It implements no down, up or click handler, so a press on it can leave no line until a drag
    // begins.
    explicit DragOnly(Lines& journal) : _journal(journal) {}
    void OnBeginDrag(PointerEventData&) override {
        _journal.push_back(GetGameObject()->Name() + ".BeginDrag");
    }
    void OnDrag(PointerEventData&) override { _journal.push_back(GetGameObject()->Name() + ".Drag"); }
    void OnEndDrag(PointerEventData&) override { _journal.push_back(GetGameObject()->Name() + ".EndDrag"); }

private:
    Lines& _journal;
};

// Sets up an event system that listens to nobody but the test, and the helpers to build boxes and
// tap them.
class EventSystemTest : public UiTest {
protected:
    EventSystemTest() {
        events = Engine::GameObject::Create("events")->AddComponent<EventSystem>();
        // With input reading off, running a frame cannot add pointer events of its own; the tests
        // that want real input turn it back on.
        events->SetReadsInput(false);
    }
    // An image box; hit anywhere inside (x, y) .. (x + w, y + h).
    Image* AddImage(Engine::Transform* parent, const std::string& name, float x, float y, float w, float h) {
        // The image is what a ray cast can hit; a bare box made by AddBox has no graphic and never
        // appears among the hits.
        return AddBox(parent, name, x, y, w, h)->GetGameObject()->AddComponent<Image>();
    }
    // Keeps the order of RaycastAll, so the first name is the topmost object.
    Lines HitNames(glm::vec2 at) {
        Lines names;
        for (const auto& hit : events->RaycastAll(at)) {
            names.push_back(hit.gameObject->Name());
        }
        return names;
    }
    // Down and up at the same point, with no movement between them, so a tap can never turn into a
    // drag.
    void Tap(glm::vec2 at) {
        events->PointerDown(at);
        events->PointerUp(at);
    }

    EventSystem* events = nullptr;
    // Shared by the recorders of a test; tests with several steps clear it between them, so each
    // comparison covers one step.
    Lines journal;
};

// The icon sits at (50, 50) inside a panel at (100, 100), so it covers 150 to 200 on the screen:
// (170, 170) hits it and (120, 120) misses it. Moving the panel to the front of the sibling list
// puts it below back, and its icon goes down with it while staying above the panel.
TEST_F(EventSystemTest, RaycastAllListsHitsTopmostFirst) {
    AddImage(Root(), "back", 0, 0, 400, 400);
    auto* panel = AddImage(Root(), "panel", 100, 100, 200, 200);
    AddImage(panel->GetTransform(), "icon", 50, 50, 50, 50);
    AddImage(Root(), "elsewhere", 600, 600, 10, 10);

    EXPECT_EQ(HitNames({170, 170}), (Lines{"icon", "panel", "back"}));
    EXPECT_EQ(HitNames({120, 120}), (Lines{"panel", "back"}));
    EXPECT_EQ(HitNames({50, 50}), (Lines{"back"}));
    EXPECT_EQ(HitNames({1000, 1000}), Lines{});

    panel->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(HitNames({170, 170}), (Lines{"back", "icon", "panel"}));
}

// Five boxes cover the same area, and four are left out for different reasons: the image is no ray
// cast target, its group does not block ray casts, its object is inactive, or the image is
// disabled. The one left is the lowest, so nothing above it hides it.
TEST_F(EventSystemTest, RaycastsSkipWhatDoesNotReceiveThem) {
    AddImage(Root(), "back", 0, 0, 400, 400);
    auto* decoration = AddImage(Root(), "decoration", 0, 0, 400, 400);
    auto* faded = AddImage(Root(), "faded", 0, 0, 400, 400);
    auto* hidden = AddImage(Root(), "hidden", 0, 0, 400, 400);
    auto* disabled = AddImage(Root(), "disabled", 0, 0, 400, 400);
    decoration->SetRaycastTarget(false);
    faded->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetBlocksRaycasts(false);
    hidden->GetGameObject()->SetActive(false);
    disabled->SetEnabled(false);

    EXPECT_EQ(HitNames({10, 10}), (Lines{"back"}));
}

// The canvas order is decided before the order within a canvas: the popup is hit first because of
// its sort order, and the hit on the lower canvas is still listed after it.
TEST_F(EventSystemTest, AHigherCanvasIsHitFirst) {
    AddImage(Root(), "game", 0, 0, 400, 400);
    auto* popups = Engine::GameObject::Create("popups")->AddComponent<Engine::UI::Canvas>();
    popups->SetSortOrder(5);
    popups->Refresh();
    AddImage(popups->GetTransform(), "popup", 0, 0, 400, 400);
    EXPECT_EQ(HitNames({10, 10}), (Lines{"popup", "game"}));
}

// Both boxes lie under (50, 50), but back hears nothing there: events go to the topmost hit and
// are not passed on to what lies beneath it.
TEST_F(EventSystemTest, ATapClicksTheTopmostHandlerOnly) {
    auto* back = AddImage(Root(), "back", 0, 0, 400, 400);
    back->GetGameObject()->AddComponent<PointerRecorder>(journal, true);
    auto* front = AddImage(Root(), "front", 0, 0, 100, 100);
    front->GetGameObject()->AddComponent<PointerRecorder>(journal, true);

    Tap({50, 50});
    EXPECT_EQ(journal, (Lines{"front.Down", "front.Up", "front.Click"}));
    journal.clear();
    Tap({300, 300});
    EXPECT_EQ(journal, (Lines{"back.Down", "back.Up", "back.Click"}));
}

// The label is hit but has no handler, so the row above it in the hierarchy takes the press, the
// release and the click.
TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    auto* row = AddImage(Root(), "row", 0, 0, 400, 100);
    row->GetGameObject()->AddComponent<PointerRecorder>(journal, true);
    AddImage(row->GetTransform(), "label", 10, 10, 100, 50);

    Tap({20, 20});
    EXPECT_EQ(journal, (Lines{"row.Down", "row.Up", "row.Click"}));
}

// The release goes to the object that took the press, even with the pointer over another one, and
// that other object gets no event. A click needs press and release to end at the same handler.
// Recorders with drags off keep any drag events from the 200 pixel jump out of the comparison.
TEST_F(EventSystemTest, UpOnAnotherObjectIsNoClick) {
    AddImage(Root(), "a", 0, 0, 100, 100)->GetGameObject()->AddComponent<PointerRecorder>(journal, false);
    AddImage(Root(), "b", 200, 0, 100, 100)->GetGameObject()->AddComponent<PointerRecorder>(journal, false);

    events->PointerDown({50, 50});
    events->PointerUp({250, 50});
    EXPECT_EQ(journal, (Lines{"a.Down", "a.Up"}));
}

// Moving to (55, 55) and then (56, 55) stays within 8 pixels of the press and counts as a wobble,
// while 30 pixels count as a drag. The move that crosses the threshold sends both BeginDrag and
// the first Drag, the next move sends the second, and the release at an unchanged position adds
// none. Up comes before EndDrag, and the click is dropped.
TEST_F(EventSystemTest, DragPastTheThresholdReplacesTheClick) {
    struct Case {
        const char* name;
        glm::vec2 moveTo;
        Lines expected;
    };
    const Case cases[] = {
        {"a wobble under the threshold still clicks", {55, 55}, {"item.Down", "item.Up", "item.Click"}},
        {"a drag",
         {50, 80},
         {"item.Down", "item.BeginDrag", "item.Drag", "item.Drag", "item.Up", "item.EndDrag"}},
    };
    AddImage(Root(), "item", 0, 0, 100, 100)->GetGameObject()->AddComponent<PointerRecorder>(journal, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        events->PointerDown({50, 50});
        events->PointerMove(c.moveTo);
        // A second move of one pixel tells the start of a drag from its continuation: it must add
        // a Drag but no further BeginDrag.
        events->PointerMove(c.moveTo + glm::vec2(1, 0));
        events->PointerUp(c.moveTo + glm::vec2(1, 0));
        EXPECT_EQ(journal, c.expected);
    }
}

// The item's button takes the press, but the list above it is the nearest drag handler. Once the
// drag starts the button is no longer pressed, so a release back over it does not click.
TEST_F(EventSystemTest, ADragOfTheParentTakesThePressFromTheButtonInIt) {
    auto* list = AddImage(Root(), "list", 0, 0, 400, 400);
    list->GetGameObject()->AddComponent<DragOnly>(journal);
    auto* item = AddImage(list->GetTransform(), "item", 0, 0, 100, 100);
    auto* button = item->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->OnClick().AddListener([this] { journal.push_back("clicked"); });

    events->PointerDown({50, 50});
    EXPECT_TRUE(button->Pressed());
    events->PointerMove({50, 100});
    EXPECT_FALSE(button->Pressed());
    events->PointerMove({50, 90});
    // This release is 40 pixels away from the last move, so it sends one more Drag before EndDrag;
    // that is the third list.Drag expected below.
    events->PointerUp({50, 50});
    EXPECT_EQ(journal, (Lines{"list.BeginDrag", "list.Drag", "list.Drag", "list.Drag", "list.EndDrag"}));

    journal.clear();
    // A fresh tap clicks again, which shows that nothing of the ended drag is left behind.
    Tap({50, 50});
    EXPECT_EQ(journal, (Lines{"clicked"}));
}

// With no down handler to take the press, the click handler itself has to be remembered as the
// target, or the release would have nothing to compare with.
TEST_F(EventSystemTest, ClickGoesToAClickHandlerWithoutADownHandler) {
    auto* card = AddImage(Root(), "card", 0, 0, 100, 100);
    card->GetGameObject()->AddComponent<ClickOnly>(journal);
    Tap({10, 10});
    EXPECT_EQ(journal, (Lines{"card.Click"}));
}

// The blocker handles nothing, yet as the topmost hit it ends the search: events climb its own
// ancestors and never reach a sibling below it. A group that lets ray casts through takes it out
// of the hits, and the same tap then reaches the button.
TEST_F(EventSystemTest, ABlockingImageAboveStopsTheClick) {
    auto* button =
        AddImage(Root(), "button", 0, 0, 100, 100)->GetGameObject()->AddComponent<Engine::UI::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    auto* blocker = AddImage(Root(), "blocker", 0, 0, 400, 400);

    Tap({10, 10});
    EXPECT_EQ(clicks, 0);
    auto* group = blocker->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);
}

// Pressing an object without a control clears the selection, and so does not leave the old button
// selected. The button is made non-interactable while nothing is selected, so the last tap shows
// that pressing it selects nothing.
TEST_F(EventSystemTest, SelectsTheInteractableControlPressed) {
    auto* button =
        AddImage(Root(), "button", 0, 0, 100, 100)->GetGameObject()->AddComponent<Engine::UI::Button>();
    AddImage(Root(), "back", 200, 0, 100, 100);

    Tap({10, 10});
    EXPECT_EQ(events->CurrentSelected(), button->GetGameObject());
    Tap({210, 10});
    EXPECT_EQ(events->CurrentSelected(), nullptr);
    button->SetInteractable(false);
    Tap({10, 10});
    EXPECT_EQ(events->CurrentSelected(), nullptr);
    EXPECT_EQ(EventSystem::Current(), events);
}

// A cancel finishes what was begun, so handlers can tidy up: the press gets its Up and the drag
// its EndDrag, in the same order as after a normal release.
TEST_F(EventSystemTest, ACancelledTouchEndsTheDragWithoutAClick) {
    AddImage(Root(), "item", 0, 0, 100, 100)->GetGameObject()->AddComponent<PointerRecorder>(journal, true);
    events->PointerDown({50, 50});
    events->PointerMove({50, 90});
    events->PointerCancel();
    EXPECT_EQ(journal, (Lines{"item.Down", "item.BeginDrag", "item.Drag", "item.Up", "item.EndDrag"}));
}

// Each step opens an input frame, injects what happened in it and then runs an engine frame, in
// which the event system reads it. The 20 pixel move starts the drag, and the next one, from y 70
// to 75, must report a delta of 5 measured from the previous position and not from the press.
TEST_F(EventSystemTest, ReadsTouchZeroFromInputEachFrame) {
    auto* recorder = AddImage(Root(), "item", 0, 0, 100, 100)
                         ->GetGameObject()
                         ->AddComponent<PointerRecorder>(journal, true);
    events->SetReadsInput(true);

    Engine::Input::BeginFrame();
    Engine::Input::InjectTouch(0, {50, 50}, Engine::TouchPhase::Began);
    Frame();
    Engine::Input::BeginFrame();
    Engine::Input::InjectTouch(0, {50, 70}, Engine::TouchPhase::Moved);
    Frame();
    Engine::Input::BeginFrame();
    Engine::Input::InjectTouch(0, {50, 75}, Engine::TouchPhase::Moved);
    Frame();
    Engine::Input::BeginFrame();
    Frame();  // stationary: nothing new
    Engine::Input::BeginFrame();
    Engine::Input::InjectTouch(0, {50, 75}, Engine::TouchPhase::Ended);
    Frame();
    EXPECT_EQ(journal,
              (Lines{"item.Down", "item.BeginDrag", "item.Drag", "item.Drag", "item.Up", "item.EndDrag"}));
    ExpectVec2Near(recorder->lastDelta, {0, 5});

    journal.clear();
    Engine::Input::BeginFrame();
    // A touch that begins and ends within one frame must still give a whole tap; looking at the
    // final phase alone would lose the press. The empty frame after it must not repeat anything.
    Engine::Input::InjectTouch(0, {10, 10}, Engine::TouchPhase::Began);
    Engine::Input::InjectTouch(0, {10, 10}, Engine::TouchPhase::Ended);
    Frame();
    Engine::Input::BeginFrame();
    Frame();
    EXPECT_EQ(journal, (Lines{"item.Down", "item.Up", "item.Click"}));
}

// Without the mouse counting as a touch there is no touch to read, so the press and release have
// to come from the button state and the mouse position.
TEST_F(EventSystemTest, ReadsTheMouseWhenItIsNotATouch) {
    AddImage(Root(), "item", 0, 0, 100, 100)->GetGameObject()->AddComponent<PointerRecorder>(journal, false);
    events->SetReadsInput(true);
    Engine::Input::SetMouseAsTouch(false);

    Engine::Input::BeginFrame();
    Engine::Input::SetMousePosition({20, 20});
    Engine::Input::InjectMouseButton(0, true);
    Frame();
    Engine::Input::BeginFrame();
    Engine::Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(journal, (Lines{"item.Down", "item.Up", "item.Click"}));
}

// The event system still has a press under way when its target is destroyed. The 40 pixel move and
// the release would otherwise bring BeginDrag, Drag, Up and EndDrag, so the journal staying at one
// line shows that the destroyed object is not called again.
TEST_F(EventSystemTest, APressedObjectDestroyedMidPressGetsNothingMore) {
    auto* item = AddImage(Root(), "item", 0, 0, 100, 100);
    item->GetGameObject()->AddComponent<PointerRecorder>(journal, true);
    events->PointerDown({50, 50});
    Engine::Object::Destroy(item->GetGameObject());
    Frame();
    events->PointerMove({50, 90});
    events->PointerUp({50, 90});
    EXPECT_EQ(journal, (Lines{"item.Down"}));
}

}  // namespace

namespace {

// A nested canvas is a canvas too, so its graphics could be found once through it and again
// through its root; the hit list must hold the image a single time. The panel has no graphic and
// is therefore not among the hits.
TEST_F(EventSystemTest, ANestedCanvasIsHitOnceThroughItsRoot) {
    auto* panel = AddBox(Root(), "panel", 100, 100, 200, 200);
    auto* nested = panel->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    AddImage(nested->GetTransform(), "inside", 0, 0, 50, 50);

    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(HitNames({110, 110}), (Lines{"inside"}));
    // Refreshing the root left the nested canvas where its parent laid it out.
    ExpectVec2Near(panel->Size(), {200, 200});
    ExpectVec2Near(panel->GetWorldCorners()[0], {100, 100});
}

}  // namespace
