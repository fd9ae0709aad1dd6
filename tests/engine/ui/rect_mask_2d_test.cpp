#include "engine/ui/rect_mask_2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

using Engine::Rect;
using Engine::UI::EventSystem;
using Engine::UI::Image;
using Engine::UI::RectMask2D;

namespace {

using Names = std::vector<std::string>;

class RectMask2DTest : public UiTest {
protected:
    RectMask2DTest() {
        events = Engine::GameObject::Create("events")->AddComponent<EventSystem>();
        events->SetReadsInput(false);
    }
    Image* AddImage(Engine::Transform* parent, const std::string& name, float x, float y, float w, float h) {
        return AddBox(parent, name, x, y, w, h)->GetGameObject()->AddComponent<Image>();
    }
    RectMask2D* AddMask(Engine::Transform* parent, const std::string& name, float x, float y, float w,
                        float h) {
        return AddImage(parent, name, x, y, w, h)->GetGameObject()->AddComponent<RectMask2D>();
    }
    Names HitNames(glm::vec2 at) {
        Names names;
        for (const auto& hit : events->RaycastAll(at)) {
            names.push_back(hit.gameObject->Name());
        }
        return names;
    }

    EventSystem* events = nullptr;
};

TEST_F(RectMask2DTest, IntersectKeepsTheCommonPart) {
    const struct {
        Rect a;
        Rect b;
        Rect common;
    } cases[] = {
        {{0, 0, 100, 100}, {50, 20, 100, 30}, {50, 20, 50, 30}},
        {{0, 0, 100, 100}, {10, 10, 10, 10}, {10, 10, 10, 10}},
        // Touching edges and no overlap at all: nothing left.
        {{0, 0, 100, 100}, {100, 0, 50, 50}, {100, 0, 0, 0}},
        {{0, 0, 10, 10}, {50, 50, 10, 10}, {50, 50, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectMask2D::Intersect(c.a, c.b), c.common);
        EXPECT_EQ(RectMask2D::Intersect(c.b, c.a), c.common);
    }
}

TEST_F(RectMask2DTest, ClipRectIsTheScreenBoxOfTheRectangle) {
    RectMask2D* mask = AddMask(Root(), "mask", 100, 50, 300, 200);
    EXPECT_EQ(mask->ClipRect(), Rect(100, 50, 300, 200));
    // Scaled with its parent: the box follows it on screen.
    mask->GetTransform()->SetLocalScale({0.5f, 2.0f, 1.0f});
    EXPECT_EQ(mask->ClipRect(), Rect(100, 50, 150, 400));
}

TEST_F(RectMask2DTest, RayCastsMissWhatAMaskAboveCutsOff) {
    RectMask2D* outer = AddMask(Root(), "outer", 100, 100, 200, 200);
    AddImage(outer->GetTransform(), "wide", -50, 0, 300, 50);
    RectMask2D* inner = AddMask(outer->GetTransform(), "inner", 150, 150, 100, 100);
    AddImage(inner->GetTransform(), "corner", 0, 0, 100, 100);

    const struct {
        glm::vec2 at;
        Names hits;
    } cases[] = {
        {{120, 120}, {"wide", "outer"}},
        // Where "wide" reaches past the outer mask it is not there.
        {{60, 120}, {}},
        {{320, 120}, {}},
        // "corner" shows only where both masks overlap; the inner mask's own image too.
        {{280, 280}, {"corner", "inner", "outer"}},
        {{320, 320}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        EXPECT_EQ(HitNames(c.at), c.hits);
    }
    // A disabled mask clips nothing.
    outer->SetEnabled(false);
    EXPECT_EQ(HitNames({60, 120}), (Names{"wide"}));
}

TEST_F(RectMask2DTest, EntriesScrolledOutOfTheViewportCannotBeClicked) {
    // A 200 x 100 viewport showing a column of 50-high buttons; the content is scrolled up by 60,
    // so entry 0 is out of view above and entry 1 is cut in half.
    Image* view = AddImage(Root(), "view", 100, 100, 200, 100);
    view->GetGameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
    auto* content = AddRect(view->GetTransform(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 300});
    content->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    std::vector<int> clicks(6, 0);
    for (int i = 0; i < 6; ++i) {
        Image* entry = AddImage(content->GetTransform(), "entry " + std::to_string(i), 0, 0, 200, 50);
        entry->GetGameObject()->AddComponent<Engine::UI::Button>()->OnClick().AddListener(
            [&clicks, i] { ++clicks[i]; });
    }
    // Entry 0 lies above the viewport (y 210 .. 260), entry 1 straddles its top edge (160 .. 210).
    const struct {
        glm::vec2 at;
        std::vector<int> clicked;
    } taps[] = {
        {{150, 230}, {0, 0, 0, 0, 0, 0}},
        {{150, 205}, {0, 0, 0, 0, 0, 0}},
        {{150, 190}, {0, 1, 0, 0, 0, 0}},
        {{150, 140}, {0, 1, 1, 0, 0, 0}},
        // Entry 3 begins below the viewport's bottom edge.
        {{150, 95}, {0, 1, 1, 0, 0, 0}},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(std::to_string(tap.at.y));
        events->PointerDown(tap.at);
        events->PointerUp(tap.at);
        EXPECT_EQ(clicks, tap.clicked);
    }
}

}  // namespace
