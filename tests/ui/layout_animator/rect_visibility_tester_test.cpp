/*
 * Checks which entries of a container count as visible in a viewport, and in which coordinates the
 * tester holds its bounds. The fixture builds viewport, container and entry once per test; Visible
 * then places the entry and asks a new tester. The cases pin down the edges, where minimum bounds
 * are included and maximum bounds are not.
 */
#include "ui/layout_animator/rect_visibility_tester.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"

namespace {

using Utils::LayoutAnimator::Utils::RectVisibilityTester;

// A 300 x 250 viewport centred on the world origin, with a container filling it whose pivot is
// chosen per case. Entries hang from the container's top-left corner, as the layout groups place
// them, with their pivot at their own bottom-left.
class RectVisibilityTesterTest : public ::testing::Test {
protected:
    RectVisibilityTesterTest() {
        viewport = Engine::GameObject::Create("Viewport")->AddComponent<Engine::UI::RectTransform>();
        viewport->SetSizeDelta({300, 250});
        container = Engine::GameObject::Create("Container", viewport->GetTransform())
                        ->AddComponent<Engine::UI::RectTransform>();
        // Stretched anchors with a zero size delta keep the container at the viewport's 300 x 250,
        // whatever its pivot.
        container->SetAnchors({0, 0}, {1, 1});
        container->SetSizeDelta({0, 0});
        entry = Engine::GameObject::Create("Entry", container->GetTransform())
                    ->AddComponent<Engine::UI::RectTransform>();
        // Positions are measured from the container's top-left corner, so going down the list
        // means a negative y.
        entry->SetAnchors({0, 1}, {0, 1});
        entry->SetPivot({0, 0});
    }

    bool Visible(glm::vec2 containerPivot, glm::vec2 position, glm::vec2 size, float tolerance) {
        container->SetPivot(containerPivot);
        entry->SetAnchoredPosition(position);
        entry->SetSizeDelta(size);
        // Built after the pivot is set, because the bounds depend on the container's pivot.
        RectVisibilityTester tester(*viewport, *container, tolerance);
        return tester.IsVisible(*entry);
    }

    // Members are built before the constructor's body runs, so the runtime exists when the objects
    // are created.
    Engine::Runtime runtime;
    Engine::UI::RectTransform* viewport = nullptr;
    Engine::UI::RectTransform* container = nullptr;
    Engine::UI::RectTransform* entry = nullptr;
};

TEST_F(RectVisibilityTesterTest, BoundsAreTheViewportInTheContainersSpaceWidenedByTheTolerance) {
    container->SetPivot({0, 1});
    RectVisibilityTester tester(*viewport, *container, 10);
    // The order is min x, min y, max x, max y. With the pivot at the top left the view spans x 0
    // to 300 and y -250 to 0, and the tolerance moves each side out by 10.
    EXPECT_EQ(tester.Bounds(), (std::array<float, 4>{-10, -260, 310, 10}));
    container->SetPivot({0.5f, 0.5f});
    RectVisibilityTester centred(*viewport, *container, 0);
    EXPECT_EQ(centred.Bounds(), (std::array<float, 4>{-150, -125, 150, 125}));
}

TEST_F(RectVisibilityTesterTest, AnEntryShowsWhenACornerIsInsideOrItReachesAcross) {
    const glm::vec2 topLeft{0, 1};
    struct Case {
        const char* name;
        glm::vec2 containerPivot;
        glm::vec2 position;  // of the entry's bottom-left, from the container's top-left
        glm::vec2 size;
        float tolerance;
        bool visible;
    };
    // An entry at x -50 and 50 wide ends at 0, on the included minimum; at -51 it ends at -1 and
    // is out. One at y -400 and 600 high spans -400 to 200, so no corner lies in -250 to 0, yet it
    // crosses the view. With a centred pivot, position 200 becomes 200 - 150 = 50 in the
    // container's space, inside -150 to 150, though 200 itself would be outside.
    const Case cases[] = {
        {"well inside", topLeft, {10, -100}, {50, 50}, 0, true},
        {"right edge on the left bound: minimum included", topLeft, {-50, -100}, {50, 50}, 0, true},
        {"just left of the view", topLeft, {-51, -100}, {50, 50}, 0, false},
        {"left edge on the right bound: maximum excluded", topLeft, {300, -100}, {50, 50}, 0, false},
        {"left edge just inside the right bound", topLeft, {299.5f, -100}, {50, 50}, 0, true},
        {"bottom edge on the top bound", topLeft, {10, 0}, {50, 50}, 0, false},
        {"top edge on the bottom bound", topLeft, {10, -300}, {50, 50}, 0, true},
        {"below the view", topLeft, {10, -301}, {50, 50}, 0, false},
        {"within the tolerance on the left", topLeft, {-55, -100}, {50, 50}, 10, true},
        {"within the tolerance on the right", topLeft, {305, -100}, {50, 50}, 10, true},
        {"on the widened right bound", topLeft, {310, -100}, {50, 50}, 10, false},
        {"taller than the view and across it", topLeft, {10, -400}, {50, 600}, 0, true},
        {"wider than the view and across it", topLeft, {-100, -100}, {500, 50}, 0, true},
        {"taller than the view but beside it", topLeft, {-100, -400}, {50, 600}, 0, false},
        // The entry's place in the container counts, not its anchored position alone.
        {"centred container, entry on screen", {0.5f, 0.5f}, {200, -100}, {50, 50}, 0, true},
        {"centred container, entry off screen", {0.5f, 0.5f}, {-60, -100}, {50, 50}, 0, false},
    };
    for (const Case& c : cases) {
        // The case name goes into the failure message, as the loop carries on after a mismatch.
        EXPECT_EQ(Visible(c.containerPivot, c.position, c.size, c.tolerance), c.visible) << c.name;
    }
}

}  // namespace
