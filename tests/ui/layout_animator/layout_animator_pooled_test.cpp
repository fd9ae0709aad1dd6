/*
 * Drives a pooled animated list frame by frame and checks which entries it draws, where they stand
 * and how they fade, glide and get reused. Requests are queued: the first Step applies them and
 * creates the virtual elements, the canvas refresh ending that Step lays them out, and the second
 * Step gives those in view an instance. So Step(2) catches a fade under way, while Settle shows
 * the end state. The viewport is 250 high and rows are 100, so rows 0 to 2 show while unscrolled.
 * DataMap and VirtualOrder expose the layout side, Pool and Drawn the instances.
 */
#include "ui/layout_animator/layout_animator_pooled.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "list_fixture.h"
#include "support/allocation_counter.h"
#include "support/captured_log.h"

namespace LayoutAnimatorTests {
namespace {

using Names = std::vector<std::string>;

// Ten items in a vector rather than named members, so a test can work out the expected names from
// a row index.
class LongListTest : public ListFixture {
protected:
    LongListTest() {
        for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}) {
            items.push_back(MakeItem(name));
        }
    }

    // Copies the leading items. The count is not checked against the vector, so it must stay
    // within 0 to 10.
    std::vector<ItemPtr> First(int count) const { return {items.begin(), items.begin() + count}; }

    std::vector<ItemPtr> items;
};

// Items by letter, so tests read like the lists they build.
class AnimatedListTest : public ListFixture {
protected:
    ItemPtr A = MakeItem("A");
    ItemPtr B = MakeItem("B");
    ItemPtr C = MakeItem("C");
    ItemPtr D = MakeItem("D");
    ItemPtr E = MakeItem("E");
};

TEST_F(AnimatedListTest, ChangesWaitForTheNextUpdateAndEntriesAreDrawnAfterTheirLayout) {
    auto list = MakeList();
    list->AddInstance(A);
    // Queued only: the list already counts as busy.
    EXPECT_FALSE(list->IsEmpty());
    EXPECT_EQ(list->DataMap().Count(), 0u);
    EXPECT_EQ(content->GetTransform()->ChildCount(), 0);

    // Frame N: the virtual element appears at the end of the update; nothing is drawn yet.
    Step();
    ASSERT_TRUE(list->DataMap().ContainsKey(A));
    Engine::UI::RectTransform* virtualA = list->DataMap()[A];
    EXPECT_EQ(virtualA->GetGameObject()->Name(), "Virtual Entry");
    // The virtual element takes its size from the template's rectangle, 300 x 100, before any
    // instance of the template exists.
    EXPECT_EQ(virtualA->SizeDelta(), glm::vec2(kViewportWidth, kEntryHeight));
    EXPECT_TRUE(Drawn(*list).empty());

    // Frame N + 1: laid out, it gets an instance in its place, fading in.
    Step();
    TestEntry* drawn = DrawnFor(*list, A);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->inits, 1);
    EXPECT_EQ(StateOf(drawn), "FadeIn");
    // The tight 0.01 tolerance matters: a first appearance starts in its place and does not glide
    // there from somewhere else.
    EXPECT_LT(glm::distance(WorldOf(drawn), RowCentre(0)), 0.01f);
    EXPECT_LT(glm::distance(WorldOf(virtualA), RowCentre(0)), 0.01f);

    Settle();
    EXPECT_EQ(StateOf(drawn), "Idle");
    EXPECT_FLOAT_EQ(drawn->alpha, 1.0f);

    // A removal waits for the next update too.
    list->RemoveInstance(A);
    EXPECT_TRUE(list->DataMap().ContainsKey(A));
    Step();
    EXPECT_FALSE(list->DataMap().ContainsKey(A));
    EXPECT_EQ(StateOf(drawn), "FadeOut");
    Settle();
    EXPECT_TRUE(list->IsEmpty());
}

TEST_F(AnimatedListTest, SetInstancesReordersWithoutFadingAndTheEntriesGlide) {
    auto list = MakeList();
    list->SetInstances({A, B, C}, true);
    Settle();
    TestEntry* drawnC = DrawnFor(*list, C);
    ASSERT_NE(drawnC, nullptr);
    // Glides are checked to within 1 unit instead of 0.01, since an entry that has glided need not
    // end exactly on its target.
    ASSERT_LT(glm::distance(WorldOf(drawnC), RowCentre(2)), 1.0f);
    const int initsBefore = drawnC->inits;

    list->SetInstances({C, A, B}, true);
    Step();
    EXPECT_EQ(VirtualOrder(*list), (Names{"C", "A", "B"}));
    // The same instances, no fade, filled again from their data.
    EXPECT_EQ(DrawnFor(*list, C), drawnC);
    for (const ItemPtr& item : {A, B, C}) {
        EXPECT_EQ(StateOf(DrawnFor(*list, item)), "Idle") << item->name;
    }
    Step();
    // Counted as a difference because the first fill already raised inits; the reorder must add
    // exactly one more Init call.
    EXPECT_EQ(drawnC->inits, initsBefore + 1);

    // On its way up, neither where it was nor where it goes.
    const float travelled = WorldOf(drawnC).y - RowCentre(2).y;
    // Y grows upwards, so C's climb from row 2 to row 0 is a rise of 200. After these two steps
    // the rise must lie between 1 and 199, which rules out both standing still and jumping.
    EXPECT_GT(travelled, 1.0f);
    EXPECT_LT(travelled, 2 * kEntryHeight - 1.0f);
    Settle();
    EXPECT_LT(glm::distance(WorldOf(drawnC), RowCentre(0)), 1.0f);
    EXPECT_LT(glm::distance(WorldOf(DrawnFor(*list, B)), RowCentre(2)), 1.0f);
}

// Emptying the list in one call does what removing each item does.
TEST_F(AnimatedListTest, EmptyingTheListFadesEveryEntryOut) {
    struct Case {
        const char* name;
        bool bySetInstances;
    };
    for (const Case& c : {Case{"SetInstances with nothing", true}, Case{"one removal per item", false}}) {
        SCOPED_TRACE(c.name);
        auto list = MakeList();
        list->SetInstances({A, B}, true);
        Settle();
        TestEntry* drawnA = DrawnFor(*list, A);
        TestEntry* drawnB = DrawnFor(*list, B);
        // A handle instead of a raw pointer, because the virtual element is destroyed below and
        // the test has to ask whether it is still alive.
        Engine::ObjectHandle<Engine::UI::RectTransform> virtualA = list->DataMap()[A];

        if (c.bySetInstances) {
            list->SetInstances({}, true);
        } else {
            list->RemoveInstance(A);
            list->RemoveInstance(B);
        }
        Step();
        // The layout side is emptied in one step, while the instances outlive their virtual
        // elements until the fade is done.
        EXPECT_EQ(list->DataMap().Count(), 0u);
        EXPECT_FALSE(virtualA.IsAlive());
        // Still drawn while they fade out, so the list is not empty yet.
        EXPECT_EQ(StateOf(drawnA), "FadeOut");
        EXPECT_EQ(StateOf(drawnB), "FadeOut");
        EXPECT_FALSE(list->IsEmpty());

        Settle();
        EXPECT_LT(drawnA->alpha, 0.01f);
        // The instances are deactivated, not destroyed, which is why these pointers can still be
        // read after the fade.
        EXPECT_FALSE(drawnA->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(drawnB->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(list->IsEmpty());
    }
}

TEST_F(AnimatedListTest, RemovingAndAddingAnItemInOneFrameGivesItANewPlaceAtTheEnd) {
    auto list = MakeList();
    list->SetInstances({A, B}, true);
    Settle();
    TestEntry* oldDrawnA = DrawnFor(*list, A);
    Engine::ObjectHandle<Engine::UI::RectTransform> oldVirtualA = list->DataMap()[A];

    // The two requests do not cancel out, although the item is present both before and after the
    // frame.
    list->RemoveInstance(A);
    list->AddInstance(A);
    Step();
    EXPECT_FALSE(oldVirtualA.IsAlive());
    EXPECT_NE(list->DataMap()[A], oldVirtualA.Get());
    EXPECT_EQ(VirtualOrder(*list), (Names{"B", "A"}));
    EXPECT_EQ(StateOf(oldDrawnA), "FadeOut");

    // The old instance finishes fading where it was; a new one fades in at the new place.
    Step();
    TestEntry* newDrawnA = nullptr;
    // DrawnFor would not do here: it returns the first active match in creation order, and the old
    // instance still holds A while it fades. The loop skips that one to find its successor.
    for (TestEntry* entry : Pool(*list)) {
        if (entry != oldDrawnA && entry->data == A && entry->GetGameObject()->ActiveSelf()) {
            newDrawnA = entry;
        }
    }
    ASSERT_NE(newDrawnA, nullptr);
    EXPECT_EQ(StateOf(newDrawnA), "FadeIn");
    // B has moved up to row 0, so A's new place is row 1. The old instance stays at row 0 and
    // overlaps B until its fade ends.
    EXPECT_LT(glm::distance(WorldOf(newDrawnA), RowCentre(1)), 0.01f);
    EXPECT_LT(glm::distance(WorldOf(oldDrawnA), RowCentre(0)), 0.01f);
    Settle();
    EXPECT_FALSE(oldDrawnA->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Drawn(*list), (Names{"A", "B"}));
}

TEST_F(AnimatedListTest, AnItemFirstSeenOutOfViewDoesNotFadeInWhenScrolledTo) {
    auto list = MakeList();
    list->SetInstances({A, B, C, D, E}, true);
    Settle();
    EXPECT_EQ(Drawn(*list), (Names{"A", "B", "C"}));

    // The content moves up by 200, so the view covers 200 to 450, which is rows 2, 3 and 4.
    ScrollToRow(2);
    // One step is enough here, unlike after adding: D and E were laid out long ago and lack just
    // an instance.
    Step();
    EXPECT_EQ(Drawn(*list), (Names{"C", "D", "E"}));
    for (const ItemPtr& item : {D, E}) {
        EXPECT_NE(StateOf(DrawnFor(*list, item)), "FadeIn") << item->name;
        EXPECT_FLOAT_EQ(DrawnFor(*list, item)->alpha, 1.0f) << item->name;
    }
}

TEST_F(LongListTest, OnlyEntriesInViewAreDrawnAndInstancesAreReusedWhileScrolling) {
    auto list = MakeList();
    list->SetInstances(First(10), true);
    Settle();
    EXPECT_EQ(Drawn(*list), (Names{"A", "B", "C"}));
    const std::size_t pool = Pool(*list).size();
    // Seven of the ten items have a virtual element but have never needed an instance.
    EXPECT_EQ(pool, 3u);

    // Down the list a row at a time and back up again.
    std::vector<int> rows;
    // Row 7 is the last start with three full names to expect, items 7, 8 and 9. The way back
    // begins at 6 because 7 has just been visited.
    for (int row = 0; row <= 7; ++row) {
        rows.push_back(row);
    }
    for (int row = 6; row >= 0; --row) {
        rows.push_back(row);
    }
    for (int row : rows) {
        ScrollToRow(static_cast<float>(row));
        Step();
        Names expected;
        // At scroll row r the view runs from 100r to 100r + 250. Row r + 2 is half visible and
        // counts as drawn; row r - 1 merely touches the upper edge and does not.
        for (int i = row; i < row + 3; ++i) {
            expected.push_back(items[i]->name);
        }
        EXPECT_EQ(Drawn(*list), expected) << "row " << row;
        // Each move has one entry leaving and one entering in the same frame. For the pool to stay
        // at three, the leaving entry's instance must be free before the entering one needs it.
        EXPECT_EQ(Pool(*list).size(), pool) << "row " << row;
    }
    Settle();
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(glm::distance(WorldOf(DrawnFor(*list, items[i])), RowCentre(i)), 1.0f) << i;
    }
}

// At scroll row 1 the view covers 100 to 350. With a tolerance of 60 it becomes 40 to 410, which
// takes in A (0 to 100) and E (400 to 500), but not F, which starts at 500.
TEST_F(LongListTest, TheCullToleranceWidensTheView) {
    struct Case {
        float tolerance;
        Names drawn;
    };
    const Case cases[] = {
        {0.0f, {"B", "C", "D"}},
        // Reaches 60 above and below: A's bottom edge and E's top edge come inside.
        {60.0f, {"A", "B", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        // The previous case left the content scrolled to row 1, and the cases share that content.
        ScrollToRow(0);
        auto list = MakeList(true, c.tolerance);
        list->SetInstances(First(10), true);
        Settle();
        ScrollToRow(1);
        Step();
        EXPECT_EQ(Drawn(*list), c.drawn);
        // The removal is queued too, so frames have to run while this list still exists, before
        // the next case builds its own on the same content.
        list->RemoveAllInstances();
        Step(2);
    }
}

TEST_F(AnimatedListTest, AnEntryThatLeavesTheViewWhileFadingInStaysDrawnUntilItsFadeEnds) {
    auto list = MakeList();
    list->SetInstances({A, B, C, D}, true);
    // A fade lasts a quarter second, five frames of 0.05, so after two steps A is still near the
    // start of it.
    Step(2);
    ASSERT_EQ(StateOf(DrawnFor(*list, A)), "FadeIn");

    ScrollToRow(1);
    Step();
    // A now lies wholly above the view, yet culling holds off as long as its fade-in runs.
    EXPECT_NE(DrawnFor(*list, A), nullptr);
    Settle();
    // Nothing scrolls during the settling, so the list itself has to notice that the fade has
    // ended and then hide A.
    EXPECT_EQ(Drawn(*list), (Names{"B", "C", "D"}));
}

// With stopAtAnimations the list waits: while an entry fades, nothing glides and the list's
// controls take no input. Without it, entries glide through the fades.
TEST_F(AnimatedListTest, WaitingForAnimationsHoldsMovementAndInput) {
    struct Case {
        bool stopAtAnimations;
        bool movesDuringFade;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.stopAtAnimations);
        auto list = MakeList(c.stopAtAnimations);
        list->SetInstances({A, B}, true);
        Settle();
        TestEntry* drawnA = DrawnFor(*list, A);
        Engine::UI::CanvasGroup* group = list->InteractionBehaviour()->Group();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->Interactable());

        // C fades in at the top; A and B have to make room.
        list->SetInstances({C, A, B}, true);
        Step(2);
        ASSERT_EQ(StateOf(DrawnFor(*list, C)), "FadeIn");
        // Taken once C is already fading, so the comparison below covers movement during the fade
        // and nothing earlier.
        const float startY = WorldOf(drawnA).y;
        // Four frames have then passed since the request, still within C's fade.
        Step(2);
        EXPECT_EQ(StateOf(DrawnFor(*list, C)), "FadeIn");
        EXPECT_TRUE(list->IsAnyAnimationActive());
        // IsAnyAnimationActive reports the fade in both modes, whereas IsAnimating on the
        // interaction component follows it just when the list is told to wait.
        EXPECT_EQ(list->InteractionBehaviour()->IsAnimating(), c.stopAtAnimations);
        EXPECT_EQ(group->Interactable(), !c.stopAtAnimations);
        // A has to go down from row 0 to row 1, so movement shows as a smaller y. Comparing the
        // result with the flag checks both modes: held still, or more than 1 unit lower.
        EXPECT_EQ(WorldOf(drawnA).y < startY - 1.0f, c.movesDuringFade);

        Settle();
        EXPECT_FALSE(list->IsAnyAnimationActive());
        EXPECT_TRUE(group->Interactable());
        EXPECT_LT(glm::distance(WorldOf(drawnA), RowCentre(1)), 1.0f);
        list->RemoveAllInstances();
        Step(2);
    }
}

TEST_F(AnimatedListTest, AnOrphanIsReusedOnlyOnceItsFadeOutHasEnded) {
    auto list = MakeList();
    list->AddInstance(A);
    Settle();
    TestEntry* drawnA = DrawnFor(*list, A);
    ASSERT_EQ(Pool(*list).size(), 1u);

    // B arrives while A is still fading out: it needs an instance of its own.
    list->RemoveInstance(A);
    list->AddInstance(B);
    // The first step starts A's fade-out and creates B's virtual element; the second gives B an
    // instance while A's is still busy.
    Step(2);
    EXPECT_EQ(StateOf(drawnA), "FadeOut");
    EXPECT_TRUE(drawnA->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Pool(*list).size(), 2u);

    // Once A's instance has faded out it is hidden and is the next one handed out.
    Settle();
    EXPECT_FALSE(drawnA->GetGameObject()->ActiveSelf());
    list->AddInstance(C);
    Step(2);
    // Pointer equality proves the reuse, and the unchanged pool size of two confirms that nothing
    // was created for C.
    EXPECT_EQ(DrawnFor(*list, C), drawnA);
    EXPECT_EQ(StateOf(drawnA), "FadeIn");
    EXPECT_EQ(Pool(*list).size(), 2u);
    Settle();
    EXPECT_EQ(Drawn(*list), (Names{"B", "C"}));
}

TEST_F(AnimatedListTest, RemoveAllCutsEveryFadeShortAndTheInstancesServeAgain) {
    auto list = MakeList();
    list->SetInstances({A, B, C}, true);
    Settle();
    Engine::ObjectHandle<Engine::UI::RectTransform> virtualB = list->DataMap()[B];
    list->RemoveInstance(A);
    Step();
    // A has left the data map, but its instance keeps its data while fading, so DrawnFor still
    // finds it.
    ASSERT_EQ(StateOf(DrawnFor(*list, A)), "FadeOut");

    list->RemoveAllInstances();
    Step();
    // One step empties the view at once, including A partway through its fade. SetInstances with
    // an empty list would let the entries fade out instead.
    EXPECT_TRUE(Drawn(*list).empty());
    EXPECT_EQ(list->DataMap().Count(), 0u);
    EXPECT_FALSE(virtualB.IsAlive());
    EXPECT_TRUE(list->IsEmpty());

    list->SetInstances({D, E}, true);
    Step(2);
    EXPECT_EQ(Drawn(*list), (Names{"D", "E"}));
    Settle();
    EXPECT_EQ(Drawn(*list), (Names{"D", "E"}));
    // D and E take over two of the three hidden instances and the third stays in reserve.
    EXPECT_EQ(Pool(*list).size(), 3u);
}

TEST_F(AnimatedListTest, WrongRequestsAreLoggedAndLeaveTheListAsItWas) {
    CapturedLog log;
    auto list = MakeList();
    list->SetInstances({A}, true);
    Settle();
    // Drops whatever was logged while the list was set up, so the first case starts from an empty
    // log.
    log.Clear();

    struct Case {
        const char* name;
        std::function<void()> request;
        Names errors;
        Names order;
    };
    const ItemPtr ghost = MakeItem("Ghost");
    // The cases run in order on one list, so each expected order builds on the one before. The
    // fourth leaves B, A; adding B again in the fifth moves it to the end, giving A, B.
    const Case cases[] = {
        {"add null",
         [&] { list->AddInstance(nullptr); },
         {"[LayoutAnimatorPooled] Reference data is null"},
         {"A"}},
        {"remove null", [&] { list->RemoveInstance(nullptr); }, {}, {"A"}},
        {"remove unknown",
         [&] { list->RemoveInstance(ghost); },
         {"[LayoutAnimatorPooled] Instance does not exists with the given data=Ghost"},
         {"A"}},
        {"set with a null among items",
         [&] {
             // The null is reported and skipped, and the items around it are still applied in
             // their order.
             list->SetInstances({B, nullptr, A}, true);
         },
         {"[LayoutAnimatorPooled] Reference data is null"},
         {"B", "A"}},
        // Adding what is there is a reorder, not an error.
        {"add present", [&] { list->AddInstance(B); }, {}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.request();
        Step();
        // Checked after a step because requests are queued. The test therefore does not pin down
        // whether the error is logged on the call or during the update.
        EXPECT_EQ(log.Errors(), c.errors);
        EXPECT_EQ(VirtualOrder(*list), c.order);
        log.Clear();
    }
}

TEST_F(AnimatedListTest, WithoutAFormatterAnUnknownItemIsNamedByItsAddress) {
    CapturedLog log;
    // Built directly, because MakeList would install the formatter that this test has to do
    // without.
    auto list = std::make_unique<PooledList>(*content, EntryTemplate(), true, 0.0f);
    list->RemoveInstance(A);
    Step();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "[LayoutAnimatorPooled] Instance does not exists with the given data=" +
                                   fmt::format("{}", fmt::ptr(A.get())));
}

TEST_F(AnimatedListTest, AnInstanceFollowingAnotherElementIsReportedWhenHidden) {
    CapturedLog log;
    auto list = MakeList();
    list->SetInstances({A, B, C, D}, true);
    Settle();
    // Something pointed A's instance elsewhere behind the list's back.
    TestEntry* drawnA = DrawnFor(*list, A);
    // The instance now follows D's virtual element while the list still pairs it with A's, so the
    // two disagree when A is hidden.
    drawnA->GetComponent<Utils::LayoutAnimator::LayoutAnimatorVisualElementBehaviour>()->Init(
        list->DataMap()[D], list->InteractionBehaviour());

    ScrollToRow(1);
    Step();
    EXPECT_EQ(log.Errors(), (Names{"Virtual transform mismatch. Key: Virtual Entry; Value: Entry"}));
    // The mismatch is reported but does not stop the hiding: A's instance is gone and D is drawn.
    EXPECT_EQ(Drawn(*list), (Names{"B", "C", "D"}));
}

TEST_F(AnimatedListTest, WhileDraggedEntriesStickToTheirPlaces) {
    auto list = MakeList();
    list->SetInstances({A, B, C}, true);
    Settle();
    auto* interaction = list->InteractionBehaviour();
    TestEntry* drawnB = DrawnFor(*list, B);
    Engine::UI::PointerEventData pointer;

    interaction->OnBeginDrag(pointer);
    EXPECT_TRUE(interaction->IsInteracting());
    ScrollToRow(0.4f);
    Step();
    // The scroll moved the content by 40, and after a single frame the entry is already at its
    // virtual element, with no glide lagging behind the drag.
    EXPECT_LT(glm::distance(WorldOf(drawnB), WorldOf(list->DataMap()[B])), 0.01f);

    // Released: it glides again instead of jumping.
    interaction->OnEndDrag(pointer);
    EXPECT_FALSE(interaction->IsInteracting());
    const glm::vec3 before = WorldOf(drawnB);
    ScrollToRow(0.0f);
    Step();
    const float moved = before.y - WorldOf(drawnB).y;
    // Scrolling back lowers the target by 40. One frame must cover more than 1 but less than 39 of
    // that, so the entry moves without jumping.
    EXPECT_GT(moved, 1.0f);
    EXPECT_LT(moved, 0.4f * kEntryHeight - 1.0f);

    // A drag cut short by hiding the list does not leave the list thinking it is still dragged.
    interaction->OnBeginDrag(pointer);
    // OnEndDrag is deliberately not called: deactivating the object that carries the interaction
    // component has to end the drag by itself.
    scrollView->SetActive(false);
    EXPECT_FALSE(interaction->IsInteracting());
}

TEST_F(AnimatedListTest, WithoutAnAnimatorEntriesShowAndHideAtOnce) {
    // The last argument leaves the Animator off the template. StateOf reads that component, so
    // this test checks visibility alone.
    auto list = MakeList(true, 0.0f, false);
    list->SetInstances({A, B, C, D, E}, true);
    Step(2);
    EXPECT_EQ(Drawn(*list), (Names{"A", "B", "C"}));

    // Scrolled out, an entry with nothing to animate is hidden and its instance reused.
    ScrollToRow(2);
    Step();
    EXPECT_EQ(Drawn(*list), (Names{"C", "D", "E"}));
    EXPECT_EQ(Pool(*list).size(), 3u);

    list->RemoveInstance(D);
    Step();
    // Removing D takes one step with no fade-out. E moves up to row 3 and stays in view.
    EXPECT_EQ(Drawn(*list), (Names{"C", "E"}));
}

TEST_F(AnimatedListTest, ASteadyFrameDoesNotAllocate) {
    auto list = MakeList();
    list->SetInstances({A, B, C, D, E}, true);
    Settle();

    // Created after settling, so the allocations made while building and filling the list are not
    // counted. D and E are out of view, so the frames cover hidden entries as well.
    AllocationCounter counter;
    Step(10);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(AnimatedListTest, TheListMustSitInARectangleAndHaveATemplate) {
    Engine::GameObject* loose = Engine::GameObject::Create("Loose");
    auto* looseRect = loose->AddComponent<Engine::UI::RectTransform>();
    // The loose object has no parent, so there is no rectangle around the list. The inner braces
    // let the macro take a declaration as its statement.
    EXPECT_THROW({ PooledList list(*looseRect, EntryTemplate(), true, 0.0f); }, std::invalid_argument);
    // Here the container is fine and the default-constructed template is what gets refused.
    EXPECT_THROW({ PooledList list(*content, Engine::Template(), true, 0.0f); }, std::invalid_argument);
}

TEST_F(AnimatedListTest, TheInteractionComponentIsFoundOrAddedWhereTheDragsArrive) {
    auto list = MakeList();
    EXPECT_EQ(list->InteractionBehaviour()->GetGameObject(), scrollView);
    // A second list under the same scroll view shares it.
    Engine::GameObject* other = Engine::GameObject::Create("Other", viewport->GetTransform());
    auto* otherRect = other->AddComponent<Engine::UI::RectTransform>();
    PooledList second(*otherRect, EntryTemplate(), true, 0.0f);
    EXPECT_EQ(second.InteractionBehaviour(), list->InteractionBehaviour());

    // With no scroll view above it, the container itself takes it.
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", canvas->GetTransform());
    panel->AddComponent<Engine::UI::RectTransform>();
    Engine::GameObject* column = Engine::GameObject::Create("Column", panel->GetTransform());
    auto* columnRect = column->AddComponent<Engine::UI::RectTransform>();
    PooledList plain(*columnRect, EntryTemplate(), true, 0.0f);
    EXPECT_EQ(plain.InteractionBehaviour()->GetGameObject(), column);
    // The instances live under a sibling placed right after the container, index 1 behind Column
    // at 0, so the container's own children remain the virtual elements.
    EXPECT_EQ(plain.VisualParent()->GetTransform()->Parent(), panel->GetTransform());
    EXPECT_EQ(plain.VisualParent()->GetTransform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace LayoutAnimatorTests
