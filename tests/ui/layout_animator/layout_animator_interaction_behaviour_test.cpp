/*
 * Covers the component that lists under one scroll view share: it runs their update callables each
 * frame, asks them whether they animate, and blocks the canvas group while one does. Lists built
 * by the fixture register themselves with it, and other tests add the component by hand and
 * register lambdas to see the rules directly. Callables are kept per owner key, with one further
 * place for a callable without a key. A list must have its callables withdrawn when it goes away,
 * since the component can live on without it.
 */
#include "ui/layout_animator/layout_animator_interaction_behaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "list_fixture.h"

namespace LayoutAnimatorTests {
namespace {

using Utils::LayoutAnimator::LayoutAnimatorInteractionBehaviour;
using Names = std::vector<std::string>;

class InteractionTest : public ListFixture {
protected:
    // A second column beside the first, in the same viewport and so under the same scroll view.
    Engine::UI::RectTransform* SecondColumn() {
        Engine::GameObject* object = Engine::GameObject::Create("Column2", viewport->GetTransform());
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        // Tall enough for twenty entries, so the column has ample room for the few items used
        // here.
        rect->SetSizeDelta({kViewportWidth, 20 * kEntryHeight});
        object->AddComponent<Engine::UI::VerticalLayoutGroup>();
        return rect;
    }

    // Looked up on each call, because in some tests the component appears on the scroll view only
    // once a list has been built.
    LayoutAnimatorInteractionBehaviour* Interaction() const {
        return scrollView->GetComponent<LayoutAnimatorInteractionBehaviour>();
    }

    ItemPtr A = MakeItem("A");
    ItemPtr B = MakeItem("B");
    ItemPtr C = MakeItem("C");
};

TEST_F(InteractionTest, TwoListsUnderOneScrollViewAreBothDriven) {
    auto first = MakeList();
    PooledList second(*SecondColumn(), EntryTemplate(), true, 0.0f);
    // The second list must find and use the component the first one caused to be there, not add
    // another.
    ASSERT_EQ(first->InteractionBehaviour(), second.InteractionBehaviour());
    ASSERT_EQ(scrollView->GetComponents<LayoutAnimatorInteractionBehaviour>().size(), 1u);

    first->AddInstance(A);
    second.AddInstance(B);
    Step(2);
    EXPECT_EQ(Drawn(*first), (Names{"A"}));
    EXPECT_EQ(Drawn(second), (Names{"B"}));

    // Either list fading makes the shared component report an animation.
    Settle();
    EXPECT_FALSE(Interaction()->IsAnimating());
    // Only the second list has something to fade. The first reports no animation, yet the shared
    // component does and blocks interaction for both.
    second.AddInstance(C);
    Step(2);
    EXPECT_FALSE(first->IsAnyAnimationActive());
    EXPECT_TRUE(Interaction()->IsAnimating());
    EXPECT_FALSE(Interaction()->Group()->Interactable());
    Settle();
    EXPECT_TRUE(Interaction()->Group()->Interactable());
}

TEST_F(InteractionTest, AListThatGoesAwayIsNoLongerCalled) {
    auto first = MakeList();
    auto second = std::make_unique<PooledList>(*SecondColumn(), EntryTemplate(), true, 0.0f);
    first->AddInstance(A);
    second->AddInstance(B);
    Step(3);

    // Fading out when its owner drops it: the component must neither call it nor ask it.
    second->RemoveInstance(B);
    // One step, so the fade-out is still running when the list is dropped.
    Step();
    // The callables the list registered refer to the list itself. Left behind, they would be run
    // on a destroyed object in the next step.
    second.reset();
    first->AddInstance(C);
    Step(2);
    EXPECT_EQ(Drawn(*first), (Names{"A", "C"}));
    // The animation reported here is the fade-in of C in the first list; the unfinished fade-out
    // went away with the second list.
    EXPECT_TRUE(Interaction()->IsAnimating());
    Settle();
    EXPECT_FALSE(Interaction()->IsAnimating());
}

// The screen that owns a list may outlive the list's objects (a scene change takes them first).
TEST_F(InteractionTest, AListWhoseObjectsAreGoneStaysQuietUntilItIsDropped) {
    auto list = MakeList();
    list->SetInstances({A, B}, true);
    Step(2);
    // Takes the viewport and the column below it along, and the step lets the destruction happen.
    // The list itself is still alive and is then asked to add and update with nothing left to draw
    // into.
    Engine::Object::Destroy(scrollView);
    Step();
    list->AddInstance(C);
    list->Update();
    EXPECT_EQ(list->InteractionBehaviour(), nullptr);
    EXPECT_EQ(list->VisualParent(), nullptr);
    // Dropping the list must also cope with the component being gone, as there is nothing left to
    // unregister from.
    list.reset();
    Step();
}

TEST_F(InteractionTest, KeyedCallablesReplaceOnlyTheirOwnersAndUnkeyedOnesReplaceEachOther) {
    auto* interaction = scrollView->AddComponent<LayoutAnimatorInteractionBehaviour>();
    std::vector<std::string> calls;
    int ownerA = 0;
    int ownerB = 0;
    // Only the addresses of the two integers matter, as keys; their values are never read.
    interaction->SetUpdateAction(&ownerA, [&] { calls.push_back("a1"); });
    interaction->SetUpdateAction(&ownerB, [&] { calls.push_back("b"); });
    interaction->SetUpdateAction(&ownerA, [&] { calls.push_back("a2"); });
    interaction->SetUpdateAction([&] { calls.push_back("plain1"); });
    interaction->SetUpdateAction([&] { calls.push_back("plain2"); });
    Step();
    // The replacement "a2" keeps the place of "a1", ahead of "b", and only the later of the two
    // unkeyed callables is left.
    EXPECT_EQ(calls, (Names{"a2", "b", "plain2"}));

    calls.clear();
    interaction->Unregister(&ownerA);
    // A null callable clears the unkeyed place and leaves keyed ones alone, so "b" still runs.
    interaction->SetUpdateAction(nullptr);
    Step();
    EXPECT_EQ(calls, (Names{"b"}));

    bool busyA = false;
    bool busyB = false;
    interaction->SetAnimationCheckFunction(&ownerA, [&] { return busyA; });
    interaction->SetAnimationCheckFunction(&ownerB, [&] { return busyB; });
    struct Case {
        bool a;
        bool b;
        bool animating;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        busyA = c.a;
        busyB = c.b;
        EXPECT_EQ(interaction->IsAnimating(), c.animating) << c.a << c.b;
        // IsAnimating asks the check functions when called, so it is right before the step. The
        // group is brought into line only when the component updates.
        Step();
        EXPECT_EQ(interaction->Group()->Interactable(), !c.animating) << c.a << c.b;
    }
}

TEST_F(InteractionTest, AnActionMayWithdrawItselfOrAddAnotherWhileTheComponentRuns) {
    auto* interaction = scrollView->AddComponent<LayoutAnimatorInteractionBehaviour>();
    std::vector<std::string> calls;
    int once = 0;
    int later = 0;
    interaction->SetUpdateAction(&once, [&] {
        calls.push_back("once");
        // The callable removes itself while it is still running and uses its captures afterwards,
        // so the component must keep it alive until it returns. It must also allow its collection
        // to change during the pass.
        interaction->Unregister(&once);
        interaction->SetUpdateAction(&later, [&] { calls.push_back("later"); });
    });
    Step(3);
    // The action added during the first frame waits for the next one: three steps give "once" and
    // then "later" twice.
    EXPECT_EQ(calls, (Names{"once", "later", "later"}));
}

// The component sits on the scroll view's object, where the event system delivers the list's drags.
TEST_F(InteractionTest, DraggingTheListMarksItAsInteracting) {
    auto list = MakeList();
    // Gives the scroll view's object a graphic for the pointer to hit.
    scrollView->AddComponent<Engine::UI::Image>();
    auto* events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    // Pointer events then come only from the calls below, not from real input.
    events->SetReadsInput(false);
    const glm::vec2 centre(Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f);

    events->PointerDown(centre);
    // A press alone does not count as interacting; it takes the 40 unit move that follows to turn
    // it into a drag.
    EXPECT_FALSE(Interaction()->IsInteracting());
    events->PointerMove(centre + glm::vec2(0.0f, 40.0f));
    EXPECT_TRUE(Interaction()->IsInteracting());
    events->PointerUp(centre + glm::vec2(0.0f, 40.0f));
    EXPECT_FALSE(Interaction()->IsInteracting());
}

}  // namespace
}  // namespace LayoutAnimatorTests
