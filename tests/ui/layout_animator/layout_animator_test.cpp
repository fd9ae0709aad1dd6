/*
 * Checks the list variant that acts within the call: AddInstance returns the entry straight away
 * and RemoveInstance starts the fade-out at once, so frames are needed just for fades and glides.
 * An item keeps its entry and virtual element after removal, and adding it again brings the same
 * ones back. The tests compare the entries' world positions with the layout's rows and read the
 * layout order through Laid.
 */
#include "ui/layout_animator/layout_animator.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "support/captured_log.h"
#include "ui/layout_animator/layout_animator_interaction_behaviour.h"

namespace LayoutAnimatorTests {
namespace {

using SimpleList = Utils::LayoutAnimator::LayoutAnimator<TestEntry, ItemPtr>;
using Names = std::vector<std::string>;

// The base fixture is constructed first, so content already exists when the list member is
// initialised with it.
class SimpleListTest : public ListFixture {
protected:
    SimpleListTest() {
        list.SetDataFormatter([](const ItemPtr& item) { return item->name; });
    }

    // The items whose virtual elements are shown, in layout order.
    Names Laid() const {
        // Walks the content's children, which gives layout order, and matches each one to its item
        // through Find. Items other than A, B and C would be left out.
        Names names;
        Engine::Transform* parent = content->GetTransform();
        for (int i = 0; i < parent->ChildCount(); ++i) {
            Engine::GameObject* child = parent->GetChild(i)->GetGameObject();
            // A removed item's virtual element stays among the children but inactive, so it must
            // be skipped here.
            if (!child->ActiveSelf()) {
                continue;
            }
            for (const ItemPtr& item : {A, B, C}) {
                const auto* pair = list.Find(item);
                if (pair != nullptr && pair->VirtualElement->GetGameObject() == child) {
                    names.push_back(item->name);
                }
            }
        }
        return names;
    }

    SimpleList list{*content, EntryTemplate()};
    ItemPtr A = MakeItem("A");
    ItemPtr B = MakeItem("B");
    ItemPtr C = MakeItem("C");
};

TEST_F(SimpleListTest, AddingMakesAnEntryAtOnceThatGlidesToItsPlace) {
    TestEntry* entryA = list.AddInstance(A);
    TestEntry* entryB = list.AddInstance(B);
    ASSERT_NE(entryA, nullptr);
    EXPECT_EQ(entryA->data, A);
    EXPECT_EQ(entryA->GetTransform()->Parent(), list.VisualParent()->GetTransform());
    EXPECT_EQ(StateOf(entryA), "FadeIn");
    EXPECT_EQ(Laid(), (Names{"A", "B"}));
    EXPECT_EQ(list.Find(A)->VirtualElement->SizeDelta(), glm::vec2(kViewportWidth, kEntryHeight));
    // It needs no interaction component and adds none.
    EXPECT_EQ(scrollView->GetComponent<Utils::LayoutAnimator::LayoutAnimatorInteractionBehaviour>(), nullptr);

    Step();
    const float firstGap = glm::distance(WorldOf(entryB), RowCentre(1));
    // After one frame B is still more than 1 unit from its row, which shows that a new entry
    // glides in rather than starting in place.
    EXPECT_GT(firstGap, 1.0f);
    Settle();
    EXPECT_LT(glm::distance(WorldOf(entryA), RowCentre(0)), 1.0f);
    EXPECT_LT(glm::distance(WorldOf(entryB), RowCentre(1)), 1.0f);
}

TEST_F(SimpleListTest, RemovedEntriesFadeOutAndComeBackAtTheEnd) {
    TestEntry* entryA = list.AddInstance(A);
    list.AddInstance(B);
    list.AddInstance(C);
    Settle();
    // Recorded while all three entries exist, to compare with the count after everything is
    // removed.
    const int children = list.VisualParent()->GetTransform()->ChildCount();

    list.RemoveInstance(A);
    EXPECT_EQ(Laid(), (Names{"B", "C"}));
    EXPECT_EQ(StateOf(entryA), "FadeOut");
    EXPECT_TRUE(entryA->GetGameObject()->ActiveSelf());

    // Known items keep their entry: added again it is the same one, now last.
    EXPECT_EQ(list.AddInstance(A), entryA);
    // The entry still holds its item, so bringing it back does not call Init a second time.
    EXPECT_EQ(entryA->inits, 1);
    EXPECT_EQ(Laid(), (Names{"B", "C", "A"}));
    EXPECT_EQ(StateOf(entryA), "FadeIn");
    Settle();
    EXPECT_LT(glm::distance(WorldOf(entryA), RowCentre(2)), 1.0f);

    list.RemoveAllInstances();
    EXPECT_TRUE(Laid().empty());
    Settle();
    // Nothing is ever destroyed.
    EXPECT_EQ(list.VisualParent()->GetTransform()->ChildCount(), children);
    // Likewise on the layout side: three virtual elements remain, all inactive.
    EXPECT_EQ(content->GetTransform()->ChildCount(), 3);
}

TEST_F(SimpleListTest, WrongRequestsAreLogged) {
    CapturedLog log;
    EXPECT_EQ(list.AddInstance(nullptr), nullptr);
    list.RemoveInstance(nullptr);
    list.RemoveInstance(A);
    // Three bad calls give two messages, because removing null is ignored silently.
    EXPECT_EQ(log.Errors(), (Names{"[LayoutAnimator] Reference data is null",
                                   "[LayoutAnimator] Instance does not exists with the given data=A"}));
    EXPECT_EQ(list.VisualParent()->GetTransform()->ChildCount(), 0);
}

}  // namespace
}  // namespace LayoutAnimatorTests
