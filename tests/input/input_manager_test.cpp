/*
 * Feeds touches, mouse buttons and popups to the input manager and checks when it lets the camera
 * move, lets a world object be selected, or reports a touch as begun or ended. Many checks follow
 * an injection directly, with no frame run, so the manager has to answer from the current input
 * state. Where a selected control matters, a frame runs first so that the input module can handle
 * the press. Input is shared by the whole process: loops that inject touches reset it for each
 * case, and NextInput separates the steps of one finger so that old "just" flags are cleared.
 */
#include "input/input_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "input_fixture.h"
#include "support/captured_log.h"
#include "ui/popups/popup_behaviour.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_parent_behaviour.h"

using Engine::Input;
using Engine::TouchPhase;

namespace {

class InputManagerTest : public InputTest {
protected:
    // A popup parent with one popup under it, shown or hidden; the parent is made on first use.
    void PopupOpen(bool open) {
        // The pair is made once per test and later calls only show or hide the popup, so the
        // parent remains while the popup is closed. The popup is built first, so the parent
        // behaviour is added with its child already in place.
        if (popup == nullptr) {
            Engine::GameObject* parent = Engine::GameObject::Create("popups", Root());
            popup = Engine::GameObject::Create("popup", parent->GetTransform());
            popup->AddComponent<Corvane::PopupController::PopupBehaviour>();
            parent->AddComponent<Corvane::PopupController::PopupParentBehaviour>();
        }
        popup->SetActive(open);
    }
    Engine::GameObject* popup = nullptr;
};

TEST_F(InputManagerTest, TheContextCreatesItAndTheBehaviourRegistersAtCreation) {
    // No frame has run since the fixture built the input object, so registration has to happen
    // while the component is being added, not on a first update.
    EXPECT_EQ(Manager().ActiveBehaviour, behaviour);
    EXPECT_EQ(behaviour->InputModule(), module);
}

TEST_F(InputManagerTest, ATouchBegunOverAButtonBlocksTheCameraInThatFrameOnly) {
    AddButton("button", 100, 100, 200, 100);

    Input::InjectTouch(0, {150, 150}, TouchPhase::Began);
    EXPECT_TRUE(Manager().IsTouchOverUi());
    EXPECT_FALSE(Manager().IsCameraMovable());
    EXPECT_FALSE(Manager().IsWorldObjectSelectable());

    NextInput();
    Input::InjectTouch(0, {160, 150}, TouchPhase::Moved);
    // The finger is still on the button, which spans 100 to 300 across, but its phase is now
    // Moved. Only the frame in which a touch begins is tested against the interface.
    EXPECT_FALSE(Manager().IsTouchOverUi());
    EXPECT_TRUE(Manager().IsCameraMovable());
}

// Whatever layer a canvas's child ended up on (one made elsewhere and moved under the canvas keeps
// its own), what the canvas draws is interface.
TEST_F(InputManagerTest, EveryHitDrawnByACanvasCountsAsOverTheInterface) {
    AddImage(Root(), "panel", 0, 0, 500, 500);
    AddImage(Root(), "badge on the default layer", 600, 600, 100, 100, /*layer=*/0);
    struct Case {
        glm::vec2 at;
        bool overUi;
    };
    // {50, 50} lies on the panel and {650, 650} on the badge, which spans 600 to 700 on layer 0
    // and counts only because a canvas draws it. {900, 1500} hits neither.
    for (const Case& c : {Case{{50, 50}, true}, Case{{650, 650}, true}, Case{{900, 1500}, false}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
        // Drops the previous case's finger, so that each case starts with a touch that has just
        // begun.
        Input::Reset();
        Input::InjectTouch(0, c.at, TouchPhase::Began);
        EXPECT_EQ(Manager().IsTouchOverUi(), c.overUi);
        EXPECT_EQ(Manager().IsCameraMovable(), !c.overUi);
    }
}

// Nobody sets the layer here: children take it from the canvas, made or instantiated under it.
TEST_F(InputManagerTest, ControlsBuiltUnderTheCanvasAreOnTheInterfaceLayer) {
    // Gives an object a fixed rectangle and an image to hit, and leaves its layer alone, so the
    // layer checked below can only come from the way the object was created.
    auto box = [](Engine::GameObject* object, glm::vec2 at, glm::vec2 size) {
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        object->AddComponent<Engine::UI::Image>();
        return object;
    };
    Engine::GameObject* bar = box(Engine::GameObject::Create("hud bar", Root()), {0, 0}, {1080, 200});
    Engine::GameObject* button = box(Engine::GameObject::Create("button", bar->GetTransform()), {100, 50}, {200, 100});
    button->AddComponent<Engine::UI::Button>();
    box(Engine::GameObject::Create("label", button->GetTransform()), {10, 10}, {50, 50});
    // Covers the second way to get a child: the template builds it under whatever parent
    // Instantiate passes in.
    const Engine::Template badge("badge", [&box](Engine::Transform* parent) {
        return box(Engine::GameObject::Create("badge", parent), {700, 1500}, {100, 100});
    });
    Engine::Object::Instantiate(badge, Root());

    // Each point has a different front hit. {500, 100} is on the bar alone; {115, 65} is on the
    // label, whose corner is at {100, 50} + {10, 10} = {110, 60}, in front of button and bar;
    // {750, 1550} is on the instantiated badge.
    for (glm::vec2 at : {glm::vec2{500, 100}, glm::vec2{115, 65}, glm::vec2{750, 1550}}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y);
        Input::Reset();
        Input::InjectTouch(0, at, TouchPhase::Began);
        ASSERT_FALSE(Manager().RaycastPointer().empty());
        EXPECT_EQ(Manager().RaycastPointer().front().gameObject->Layer(), Engine::GameObject::kUiLayer);
        EXPECT_FALSE(Manager().IsCameraMovable());
    }
    // Without a parent there is no layer to take over, so the object stays on layer 0.
    EXPECT_EQ(Engine::GameObject::Create("world root")->Layer(), 0);
}

TEST_F(InputManagerTest, ATouchFromTheWorldKeepsTheCameraWhenItPassesOverAPanel) {
    AddImage(Root(), "panel", 0, 0, 500, 500);
    Input::InjectTouch(0, {800, 1200}, TouchPhase::Began);
    EXPECT_TRUE(Manager().IsCameraMovable());
    NextInput();
    // The touch began on empty world and is now inside the panel. The camera must stay movable, or
    // a drag would stop dead as soon as the finger crossed a control.
    Input::InjectTouch(0, {100, 100}, TouchPhase::Moved);
    EXPECT_TRUE(Manager().IsCameraMovable());
}

TEST_F(InputManagerTest, AnOpenPopupBlocksCameraAndSelectionInEveryFrame) {
    EXPECT_TRUE(Manager().IsAllPopupsClosed());  // no popup parent yet
    PopupOpen(true);
    ASSERT_NE(context->PopupManager().PopupParent(), nullptr);
    EXPECT_FALSE(Manager().IsAllPopupsClosed());
    EXPECT_FALSE(Manager().IsCameraMovable());  // no touch at all
    Input::InjectTouch(0, {800, 1200}, TouchPhase::Began);
    EXPECT_FALSE(Manager().IsCameraMovable());
    EXPECT_FALSE(Manager().IsWorldObjectSelectable());
    NextInput();
    // In a Moved frame a control under the finger would no longer block, as the tests above show;
    // an open popup still does.
    Input::InjectTouch(0, {820, 1200}, TouchPhase::Moved);
    EXPECT_FALSE(Manager().IsCameraMovable());
    EXPECT_FALSE(Manager().IsWorldObjectSelectable());

    PopupOpen(false);
    // Hiding the popup lifts the block at once, within the same input frame and with the finger
    // still down.
    EXPECT_TRUE(Manager().IsCameraMovable());
    EXPECT_TRUE(Manager().IsWorldObjectSelectable());
}

TEST_F(InputManagerTest, AMouseButtonBeginsAndEndsATouchWithoutAnyTouch) {
    // With this off the mouse button produces no touch, which the count of 0 below confirms, so
    // the answers have to come from the mouse button itself.
    Input::SetMouseAsTouch(false);
    Input::SetMousePosition({300, 300});
    Input::InjectMouseButton(0, true);
    ASSERT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Manager().IsTouchJustBegan());
    EXPECT_FALSE(Manager().IsTouchJustEnded());

    NextInput();
    // The button is still held here; holding it does not count as beginning again.
    EXPECT_FALSE(Manager().IsTouchJustBegan());
    Input::InjectMouseButton(0, false);
    EXPECT_TRUE(Manager().IsTouchJustEnded());
    NextInput();
    EXPECT_FALSE(Manager().IsTouchJustEnded());
}

TEST_F(InputManagerTest, TheFirstTouchPhaseDecidesBeganAndEnded) {
    struct Case {
        TouchPhase phase;
        bool began;
        bool ended;
    };
    // Canceled counts as neither begun nor ended, so code that waits for an end must not rely on
    // getting one for every touch.
    for (const Case& c : {Case{TouchPhase::Began, true, false}, Case{TouchPhase::Moved, false, false},
                          Case{TouchPhase::Stationary, false, false}, Case{TouchPhase::Ended, false, true},
                          Case{TouchPhase::Canceled, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        Input::Reset();
        Input::SetMouseAsTouch(false);
        Input::InjectTouch(3, {10, 10}, TouchPhase::Began);
        // The other phases need a finger that is already down, so they come one input frame after
        // its Began. Finger 3 is the only touch, which makes it the first one whatever its number.
        if (c.phase != TouchPhase::Began) {
            NextInput();
            Input::InjectTouch(3, {20, 10}, c.phase);
        }
        EXPECT_EQ(Manager().IsTouchJustBegan(), c.began);
        EXPECT_EQ(Manager().IsTouchJustEnded(), c.ended);
    }
}

TEST_F(InputManagerTest, TouchActiveAndMovedNeedsThatManyTouches) {
    Input::SetMouseAsTouch(false);
    Input::InjectTouch(1, {10, 10}, TouchPhase::Began);
    NextInput();
    Input::InjectTouch(1, {30, 10}, TouchPhase::Moved);
    EXPECT_TRUE(Manager().IsTouchActiveAndMoved(0));
    // The argument is a position in the touch list, not a finger number. Finger 1 is the only
    // touch and sits at position 0, so position 1 is empty and answers false, as does a negative
    // one.
    EXPECT_FALSE(Manager().IsTouchActiveAndMoved(1));
    EXPECT_FALSE(Manager().IsTouchActiveAndMoved(-1));

    Input::InjectTouch(2, {500, 500}, TouchPhase::Began);
    NextInput();
    // Only finger 2 gets an event in this frame, so position 1 has moved and position 0 has not.
    Input::InjectTouch(2, {520, 500}, TouchPhase::Moved);
    EXPECT_FALSE(Manager().IsTouchActiveAndMoved(0));  // the first finger rests this frame
    EXPECT_TRUE(Manager().IsTouchActiveAndMoved(1));
}

TEST_F(InputManagerTest, APressThatMovedTwoPercentOfTheWidthIsNoSelection) {
    // Two percent of the 1080 pixel screen width is 21.6.
    ASSERT_FLOAT_EQ(Manager().ClickTreshold(), 21.6f);
    struct Case {
        glm::vec2 moved;
        bool selectable;
    };
    // The straight-line distance counts, not each axis alone: {15, 15} is about 21.2 long and
    // still a click, {16, 16} is about 22.6 and a drag, though 16 on one axis would pass.
    for (const Case& c : {Case{{0, 0}, true}, Case{{21, 0}, true}, Case{{22, 0}, false},
                          Case{{0, -22}, false}, Case{{15, 15}, true}, Case{{16, 16}, false}}) {
        SCOPED_TRACE(testing::Message() << c.moved.x << "," << c.moved.y);
        Engine::UI::PointerEventData event;
        event.pressPosition = {400, 800};
        event.position = event.pressPosition + c.moved;
        EXPECT_EQ(Manager().IsWorldObjectSelectable(event), c.selectable);
    }
    // An open popup overrules the distance test as well.
    PopupOpen(true);
    Engine::UI::PointerEventData still;
    EXPECT_FALSE(Manager().IsWorldObjectSelectable(still));
}

TEST_F(InputManagerTest, AReleaseOfAPressedButtonIsNoWorldSelection) {
    auto* button = AddButton("button", 100, 100, 200, 100);
    NextInput();
    Input::InjectTouch(0, {150, 150}, TouchPhase::Began);
    // The module selects the button while handling the press in this frame; the release check
    // further down depends on that selection.
    Frame();
    ASSERT_EQ(module->CurrentSelected(), button->GetGameObject());
    NextInput();
    Input::InjectTouch(0, {150, 150}, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"button.Click"});
    EXPECT_TRUE(Manager().IsReleaseOverUi());
    EXPECT_FALSE(Manager().IsWorldObjectSelectable());

    // Only in the frame of the release.
    NextInput();
    EXPECT_FALSE(Manager().IsReleaseOverUi());
    EXPECT_TRUE(Manager().IsWorldObjectSelectable());

    // A selected object that is neither on the interface layer nor under a canvas does not count.
    Input::InjectTouch(0, {150, 150}, TouchPhase::Began);
    Frame();
    // The button has to be pressed while it is still under the canvas, or it would not become the
    // selected object. Only then is it moved out, which leaves a selection that is no longer
    // interface.
    ASSERT_EQ(module->CurrentSelected(), button->GetGameObject());
    button->GetGameObject()->GetTransform()->SetParent(nullptr);
    button->GetGameObject()->SetLayer(0);
    NextInput();
    Input::InjectTouch(0, {150, 150}, TouchPhase::Ended);
    EXPECT_FALSE(Manager().IsReleaseOverUi());
}

TEST_F(InputManagerTest, RaycastPointerFollowsTheFirstTouchElseTheMouse) {
    AddImage(Root(), "left", 0, 0, 100, 100);
    AddImage(Root(), "right", 900, 0, 100, 100);
    Input::SetMouseAsTouch(false);
    Input::SetMousePosition({950, 50});
    ASSERT_EQ(Manager().RaycastPointer().size(), 1u);
    EXPECT_EQ(Manager().RaycastPointer().front().gameObject->Name(), "right");
    // The mouse still rests over the right image at {950, 50}, so finding the left one shows that
    // a touch takes precedence over the mouse position.
    Input::InjectTouch(4, {50, 50}, TouchPhase::Began);
    ASSERT_EQ(Manager().RaycastPointer().size(), 1u);
    EXPECT_EQ(Manager().RaycastPointer().front().gameObject->Name(), "left");
}

TEST_F(InputManagerTest, WithoutAnEventSystemNothingIsOverTheInterface) {
    AddImage(Root(), "panel", 0, 0, 500, 500);
    // The panel stays where it is; with the module disabled there is nothing to raycast with, and
    // the manager answers with an empty list, which leaves the camera free.
    module->SetEnabled(false);
    Input::InjectTouch(0, {50, 50}, TouchPhase::Began);
    EXPECT_TRUE(Manager().RaycastPointer().empty());
    EXPECT_TRUE(Manager().IsCameraMovable());
}

TEST_F(InputManagerTest, TheFilterGoesThroughTheBehaviourToTheModule) {
    auto* button = AddButton("button", 100, 100, 200, 100);
    EXPECT_FALSE(Manager().IsInteractionFilterActive());
    Manager().FilterInteraction(button->GetGameObject(), nullptr);
    EXPECT_TRUE(Manager().IsInteractionFilterActive());
    EXPECT_TRUE(module->IsInteractionFilterActive());
    // Passing null for both arguments is how the filter is switched off.
    Manager().FilterInteraction(nullptr, nullptr);
    EXPECT_FALSE(module->IsInteractionFilterActive());
}

TEST_F(InputManagerTest, WithoutABehaviourTheFilterWarnsAndDoesNothing) {
    CapturedLog log;
    // The fixture's module sits on this same object, so neither its pointer nor the behaviour's
    // may be used after this.
    Engine::Object::Destroy(behaviour->GetGameObject());
    Frame();
    EXPECT_EQ(Manager().ActiveBehaviour, nullptr);  // no dangling behaviour after its scene is gone

    Manager().FilterInteraction(canvas->GetGameObject(), nullptr);
    EXPECT_FALSE(Manager().IsInteractionFilterActive());
    // The log covers the whole test, so a count of one also shows that losing the behaviour and
    // asking for the filter state add no warning of their own.
    EXPECT_EQ(log.Of(Engine::LogType::Warning).size(), 1u);
}

}  // namespace
