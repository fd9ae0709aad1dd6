/*
 * Drives a ScrollRect by hand and checks where its content ends up. Pointer events go in through
 * the EventSystem and time passes through Step(), so a test gets exactly the drag and the seconds
 * it asks for. The results are read back as the content's anchored y, the normalised position and
 * the velocity. A drag moves the content along with the pointer, while a glide needs a velocity
 * and a later Step().
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using Engine::UI::RectTransform;
using Engine::UI::ScrollRect;

namespace {

// A 200 x 200 viewport at (100, 100) on the screen with a 200 x 600 column of content whose top
// starts at the viewport's top (pivot at the content's top).
class ScrollRectTest : public UiTest {
protected:
    // The base fixture has already made the canvas behind Root(). The content hangs from the
    // viewport's top-left by anchor and pivot alike, so its anchored y is the distance scrolled: 0
    // at the top, 600 - 200 = 400 at the bottom end.
    ScrollRectTest() {
        viewport = AddBox(Root(), "viewport", 100, 100, 200, 200);
        viewport->GetGameObject()->AddComponent<Engine::UI::Image>();
        content = AddRect(viewport->GetTransform(), "content", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 600});
        scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        events = Engine::GameObject::Create("events")->AddComponent<Engine::UI::EventSystem>();
        events->SetReadsInput(false);
    }
    float ContentY() const { return content->AnchoredPosition().y; }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Engine::UI::EventSystem* events = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionIsZeroAtTheBottomEnd) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    // 400 hidden pixels: the content moved up by all of them.
    EXPECT_NEAR(ContentY(), 400.0f, kUiTolerance);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The position counts from the bottom, so y = (1 - 0.25) * 400 = 300.
    EXPECT_NEAR(ContentY(), 300.0f, kUiTolerance);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);
    // Content no larger than the viewport has nowhere to go.
    content->SetSizeDelta({200, 150});
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
    struct Case {
        const char* name;
        float dragBy;
        ScrollRect::MovementType movement;
        float contentY;
    };
    const Case cases[] = {
        {"up into the list", 150, ScrollRect::MovementType::Clamped, 150},
        {"up past the end", 900, ScrollRect::MovementType::Clamped, 400},
        {"down past the start", -300, ScrollRect::MovementType::Clamped, 0},
        {"unrestricted", -300, ScrollRect::MovementType::Unrestricted, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->SetAnchoredPosition({0, 0});
        scroll->SetMovement(c.movement);
        events->PointerDown({200, 200});
        events->PointerMove({200, 200 + c.dragBy / 2});
        // In the 900 case the pointer ends at y = 1100, far outside the viewport's 100 to 300; the
        // drag still lasts until the release.
        events->PointerMove({200, 200 + c.dragBy});
        EXPECT_TRUE(scroll->Dragging());
        events->PointerUp({200, 200 + c.dragBy});
        EXPECT_FALSE(scroll->Dragging());
        EXPECT_NEAR(ContentY(), c.contentY, kUiTolerance);
        EXPECT_EQ(content->AnchoredPosition().x, 0.0f);
    }
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewportStaysAtItsPivotSide) {
    content->SetSizeDelta({200, 120});
    events->PointerDown({200, 200});
    events->PointerMove({200, 260});
    events->PointerUp({200, 260});
    EXPECT_NEAR(ContentY(), 0.0f, kUiTolerance);
}

TEST_F(ScrollRectTest, InertiaDecaysByTheRateEachSecond) {
    scroll->SetVelocity({0, 100});
    scroll->Step(1.0f);
    // A second leaves 0.135 of the velocity: 100 becomes 13.5. The content moves 13.5 * 1 s, not
    // 100, so the decay comes before the move.
    EXPECT_NEAR(scroll->Velocity().y, 13.5f, 1e-3f);
    EXPECT_NEAR(ContentY(), 13.5f, 1e-3f);
    scroll->Step(0.5f);
    EXPECT_NEAR(scroll->Velocity().y, 13.5f * std::sqrt(0.135f), 1e-3f);

    // Without inertia nothing glides.
    scroll->SetInertia(false);
    scroll->Step(0.1f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, TheGlideStopsAtTheEdgeAndWhenSlow) {
    scroll->SetVelocity({0, 5000});
    // After 0.2 s of decay about 3350 px/s is left, which would carry the content some 670 pixels;
    // the end at 400 stops it and clears the velocity.
    scroll->Step(0.2f);
    EXPECT_NEAR(ContentY(), 400.0f, kUiTolerance);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);

    // From the bottom end a negative velocity leads away from the edge, so the zero below comes
    // from slowness alone: the decay leaves about -0.55 px/s.
    scroll->SetVelocity({0, -1.5f});
    scroll->Step(0.5f);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, AFlingKeepsGoingAfterRelease) {
    // 20 px a frame of 0.05 s: about 400 px/s once the tracking has caught up.
    events->PointerDown({200, 200});
    for (int i = 1; i <= 8; ++i) {
        // The move comes before the step, so each step of 0.05 s has 20 new pixels to measure its
        // speed from.
        events->PointerMove({200, 200.0f + 20.0f * i});
        scroll->Step(0.05f);
    }
    events->PointerUp({200, 360});
    float released = ContentY();
    float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 200.0f);
    EXPECT_LT(speed, 400.0f);
    scroll->Step(0.05f);
    EXPECT_GT(ContentY(), released);
    EXPECT_LT(scroll->Velocity().y, speed);
}

}  // namespace
