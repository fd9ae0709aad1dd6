// A window shrinks onto its parent when the parent has less room than the window was laid out for,
// and never grows past its laid-out size.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "helpers_fixture.h"
#include "ui/helpers/fit_in_parent_behaviour.h"

namespace {

using Engine::UI::RectTransform;

class FitInParentTest : public HelpersFixture {
protected:
    RectTransform* Parent(glm::vec2 size) {
        Engine::GameObject* object = Engine::GameObject::Create("Screen");
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
};

TEST_F(FitInParentTest, TheWindowShrinksByItsTighterSideAndNeverGrows) {
    struct Case {
        glm::vec2 parent;
        glm::vec2 window;
        float expected;
    } cases[] = {
        {{1920.0f, 1080.0f}, {1120.0f, 920.0f}, 1.0f},                      // fits as laid out
        {{1280.0f, 720.0f}, {1120.0f, 920.0f}, (720.0f - 32.0f) / 920.0f},  // too tall: the height decides
        {{900.0f, 1080.0f}, {1120.0f, 920.0f}, (900.0f - 32.0f) / 1120.0f}, // too wide: the width decides
        {{4000.0f, 3000.0f}, {400.0f, 300.0f}, 1.0f},                       // room to spare: no growing
        {{100.0f, 100.0f}, {1120.0f, 920.0f}, 0.25f},                       // never below a quarter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent.x);
        RectTransform* parent = Parent(c.parent);
        RectTransform* window = RectTransform::CreateCentred("Window", parent->GetTransform(), {0.0f, 0.0f}, c.window);
        auto* fit = window->GetGameObject()->AddComponent<FitInParentBehaviour>();
        EXPECT_FLOAT_EQ(fit->Scale(), c.expected) << "fitted when it is enabled";
        EXPECT_FLOAT_EQ(window->GetTransform()->LocalScale().x, c.expected);
        EXPECT_FLOAT_EQ(window->GetTransform()->LocalScale().y, c.expected);
        EXPECT_FLOAT_EQ(window->GetTransform()->LocalScale().z, 1.0f);
    }
}

TEST_F(FitInParentTest, AParentThatChangesSizeRefitsOnTheNextFrame) {
    RectTransform* parent = Parent({1920.0f, 1080.0f});
    RectTransform* window = RectTransform::CreateCentred("Window", parent->GetTransform(), {0.0f, 0.0f}, {1000.0f, 900.0f});
    auto* fit = window->GetGameObject()->AddComponent<FitInParentBehaviour>();
    Frames(1);
    ASSERT_FLOAT_EQ(fit->Scale(), 1.0f);
    parent->SetSizeDelta({1280.0f, 632.0f});  // a larger interface size leaves fewer units
    Frames(1);
    EXPECT_FLOAT_EQ(fit->Scale(), 600.0f / 900.0f);
    parent->SetSizeDelta({1920.0f, 1080.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(window->GetTransform()->LocalScale().x, 1.0f) << "and back once there is room again";
}

}  // namespace
