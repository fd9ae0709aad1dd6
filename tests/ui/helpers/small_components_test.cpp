// The single-purpose helpers screens attach: activity inversion, icon-and-label pairs, label-sized
// rectangles, canvas matching, grid columns and invisible touch targets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/scene/runtime.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "helpers_fixture.h"
#include "support/allocation_counter.h"
#include "support/captured_log.h"
#include "ui/helpers/canvas_aspect_matcher.h"
#include "ui/helpers/image_text_pair.h"
#include "ui/helpers/invert_object_activity_behaviour.h"
#include "ui/helpers/layout_utils.h"
#include "ui/helpers/simple_graphic.h"
#include "ui/helpers/width_by_text_behaviour.h"

namespace {

using SmallComponentsTest = HelpersFixture;

TEST_F(SmallComponentsTest, InvertObjectActivityHidesTheListWhileItIsShown) {
    Engine::GameObject* idle = Engine::GameObject::Create("IdlePanel");
    Engine::GameObject* hint = Engine::GameObject::Create("Hint");
    Engine::GameObject* gone = Engine::GameObject::Create("Gone");
    Engine::GameObject* popup = Inactive("Popup");
    auto* invert = popup->AddComponent<Utils::InvertObjectActivityBehaviour>();
    // The null entry and the destroyed object sit among live ones, so the test also shows that the
    // entries after a gap are still reached.
    invert->InvertObjects = {idle, nullptr, hint, gone};
    Engine::Object::Destroy(gone);
    // Lets the destruction complete before the list is first used.
    Frames(1);

    struct Step {
        const char* what;
        bool popupActive;
        bool componentEnabled;
        bool listedActive;
    };
    // The listed objects are hidden only while the popup is active and the component is enabled.
    // Each step changes one of the two, so a wrong result points to one switch.
    const Step steps[] = {
        {"shown", true, true, false},
        {"hidden", false, true, true},
        {"shown again", true, true, false},
        {"component disabled", true, false, true},
        {"component enabled", true, true, false},
    };
    for (const Step& step : steps) {
        popup->SetActive(step.popupActive);
        invert->SetEnabled(step.componentEnabled);
        EXPECT_EQ(idle->ActiveSelf(), step.listedActive) << step.what;
        EXPECT_EQ(hint->ActiveSelf(), step.listedActive) << step.what;
    }
}

// Counts how often its object wakes up.
class WakeCounter : public Engine::Component {
public:
    // Borrowed, so the counter must outlive the object. It is null until the test assigns it,
    // which happens after the component has been added.
    int* wakes = nullptr;

protected:
    void OnEnable() override {
        // On an active object this hook runs during AddComponent, before the pointer can be set.
        if (wakes != nullptr) {
            ++*wakes;
        }
    }
};

// Hiding the popup normally brings the listed objects back, and taking the scene down also ends
// the popup. That must not reactivate objects which are themselves about to go.
TEST(InvertObjectActivityBehaviour, ShuttingTheEngineDownWakesNothing) {
    // Declared outside the inner block because the counter is still written to, and then read,
    // when the runtime is destroyed.
    int wakes = 0;
    {
        // A runtime of its own instead of the fixture's, so that the shutdown happens inside the
        // test, where its effect can be checked.
        Engine::Runtime runtime;
        Engine::GameObject* popup = Engine::GameObject::Create("Popup");
        Engine::GameObject* idle = Engine::GameObject::Create("IdlePanel");
        idle->AddComponent<WakeCounter>()->wakes = &wakes;
        // Inactive while the component is added, so that the list is filled before the enable hook
        // reads it.
        popup->SetActive(false);
        popup->AddComponent<Utils::InvertObjectActivityBehaviour>()->InvertObjects = {idle};
        popup->SetActive(true);
        ASSERT_FALSE(idle->ActiveSelf());
        // Drops any wake-ups from the setup, so only those during shutdown are counted.
        wakes = 0;
    }
    EXPECT_EQ(wakes, 0);
}

TEST_F(SmallComponentsTest, ImageTextPairSetsBothOrSkipsTheMissingOne) {
    Engine::Sprite coal;
    coal.Name = "coal";
    Engine::Sprite wood;
    wood.Name = "wood";
    Utils::ImageTextPair pair;
    pair.Image = Engine::GameObject::Create("Icon")->AddComponent<Engine::UI::Image>();
    pair.Text = Engine::GameObject::Create("Amount")->AddComponent<Engine::UI::Text>();

    pair.Set(&coal, "120");
    EXPECT_EQ(pair.Image->GetSprite(), &coal);
    EXPECT_EQ(pair.Text->GetText(), "120");
    // Setting a second pair of values shows that both parts are overwritten, not just filled once.
    pair.Set(&wood, "7");
    EXPECT_EQ(pair.Image->GetSprite(), &wood);
    EXPECT_EQ(pair.Text->GetText(), "7");

    pair.SetActive(false);
    EXPECT_FALSE(pair.Image->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(pair.Text->GetGameObject()->ActiveSelf());
    pair.SetActive(true);
    EXPECT_TRUE(pair.Image->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(pair.Text->GetGameObject()->ActiveSelf());

    Utils::ImageTextPair labelOnly;
    // Shares the label of the full pair, so the checks below can read it through either one.
    labelOnly.Text = pair.Text;
    // Set insists on both parts and must throw before it writes anything: the label still reads
    // "7" afterwards.
    EXPECT_THROW(labelOnly.Set(&coal, "1"), std::logic_error);
    EXPECT_EQ(pair.Text->GetText(), "7");
    // TrySet writes whichever part exists and skips the other without throwing.
    labelOnly.TrySet(&coal, "1");
    EXPECT_EQ(pair.Text->GetText(), "1");
    labelOnly.SetActive(false);
    EXPECT_FALSE(pair.Text->GetGameObject()->ActiveSelf());

    Utils::ImageTextPair iconOnly;
    iconOnly.Image = pair.Image;
    EXPECT_THROW(iconOnly.Set(&coal, "2"), std::logic_error);
    iconOnly.TrySet(&coal, "2");
    // The icon was last seen with wood, so coal here shows that a missing label does not hold the
    // sprite back.
    EXPECT_EQ(pair.Image->GetSprite(), &coal);
}

// A label whose rectangle stretches across a 200-wide parent; its metrics give every character 7
// pixels at size 14.
class WidthByTextTest : public HelpersFixture {
protected:
    WidthByTextTest() {
        Engine::GameObject* bubble = Engine::GameObject::Create("Bubble");
        bubble->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({200, 50});
        Engine::GameObject* object = Engine::GameObject::Create("Label", bubble->GetTransform());
        rect = object->AddComponent<Engine::UI::RectTransform>();
        // With anchors at opposite corners and no size delta, the label starts as large as its
        // parent, 200 by 50.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        label = object->AddComponent<Engine::UI::Text>();
        label->SetFontMetrics(&metrics);
        label->SetFontSize(14);
        label->SetText("Hello");
        object->AddComponent<Utils::WidthByTextBehaviour>();
    }

    // Every character advances by half the font size: 0.5 * 14 = 7 pixels.
    Engine::UI::FixedAdvanceMetrics metrics{0.5f};
    Engine::UI::RectTransform* rect = nullptr;
    Engine::UI::Text* label = nullptr;
};

TEST_F(WidthByTextTest, RectangleFollowsTheWidestLinePlusOneKeepingItsAnchors) {
    Frames(1);
    // Five characters give 35, plus one makes 36. The anchors still span 200, so the component has
    // to reach this width through the size delta, 36 - 200 = -164.
    EXPECT_FLOAT_EQ(rect->Size().x, 5 * 7 + 1);
    EXPECT_FLOAT_EQ(rect->Size().y, 50);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1, 1));

    // The tags must not count as characters. The second line is the wider one with 6 visible
    // letters, so the width is 6 * 7 + 1 = 43, not the 15 of "Hi".
    label->SetText("Hi\n<color=#FF0000>Longer</color>");
    Frames(1);
    EXPECT_FLOAT_EQ(rect->Size().x, 6 * 7 + 1);
    label->SetText("");
    Frames(1);
    // Empty text has no width, so only the extra pixel is left.
    EXPECT_FLOAT_EQ(rect->Size().x, 1);
}

TEST_F(WidthByTextTest, ASteadyFrameAllocatesNothing) {
    // Lets any first-time work finish before counting begins; the text then stays the same
    // throughout the counted frames.
    Frames(3);
    AllocationCounter counter;
    Frames(5);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(SmallComponentsTest, WidthByTextNeedsARectangleAndALabelOnItsObject) {
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    bare->AddComponent<Utils::WidthByTextBehaviour>();
    Engine::GameObject* unlabelled = Engine::GameObject::Create("Unlabelled");
    auto* rect = unlabelled->AddComponent<Engine::UI::RectTransform>();
    unlabelled->AddComponent<Utils::WidthByTextBehaviour>();
    Frames(2);
    // Nothing here sets a size, so 100 is the width the rectangle was created with: without a
    // label the component leaves it alone.
    EXPECT_FLOAT_EQ(rect->Size().x, 100);
}

class CanvasAspectMatcherTest : public HelpersFixture {
protected:
    // The screen size is global state and would otherwise carry over into whichever test runs
    // next.
    ~CanvasAspectMatcherTest() override { Engine::Screen::Reset(); }
};

TEST_F(CanvasAspectMatcherTest, MatchesHeightOnlyOnScreensWiderThanTheReference) {
    struct Case {
        int width, height;
        glm::vec2 reference;
        float match;
    };
    // The aspect ratios decide: 2400/1080 is about 2.22 against 1.78, so height is matched. The
    // tablet's 0.75 also beats 720/1280 = 0.56, although both are portrait, while 1080/2340 = 0.46
    // does not. An equal ratio counts as not wider.
    const Case cases[] = {
        {2400, 1080, {1920, 1080}, 1.0f},  // a wide phone in landscape
        {1920, 1080, {1920, 1080}, 0.0f},  // the same shape
        {1440, 1080, {1920, 1080}, 0.0f},
        {1536, 2048, {720, 1280}, 1.0f},  // a tablet against a portrait phone layout
        {1080, 2340, {720, 1280}, 0.0f},
    };
    for (const Case& c : cases) {
        Engine::Screen::Set(c.width, c.height, 96.0f);
        // Built inactive so that the reference resolution is in place when the matcher's enable
        // hook runs.
        Engine::GameObject* canvas = Inactive("Canvas");
        auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetReferenceResolution(c.reference);
        // Half way is neither of the expected results, so a matcher that did nothing would fail
        // every case.
        scaler->SetMatchWidthOrHeight(0.5f);
        canvas->AddComponent<Utils::CanvasAspectMatcher>();
        canvas->SetActive(true);
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.width << "x" << c.height;
    }

    // Created after the loop, so the single warning can only come from the object without a
    // scaler.
    CapturedLog log;
    Engine::GameObject::Create("NoScaler")->AddComponent<Utils::CanvasAspectMatcher>();
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(SmallComponentsTest, GridColumnsThatFitAcrossThePaddedWidth) {
    struct Case {
        float width, left, right, spacing, cell;
        int columns;
    };
    // The count is (width - left - right + spacing) / (cell + spacing), rounded down. The added
    // spacing stands for the gap the last column does not need: five cells of 190 with four gaps
    // of 10 take 990 of 1000. Padding wider than the grid gives 0, not a negative count.
    const Case cases[] = {
        {1000, 20, 20, 10, 180, 5},                            // 970 / 190
        {1000, 0, 0, 0, 200, 5},                               // exactly five
        {999, 0, 0, 0, 200, 4},     {1000, 0, 0, 10, 190, 5},  // the last column needs no spacing after it
        {100, 0, 0, 0, 180, 0},     {10, 0, 0, 0, 0, 10},      // no cell size: one column per pixel
        {100, 80, 80, 0, 50, 0},                               // padding wider than the grid
    };
    for (const Case& c : cases) {
        Engine::GameObject* object = Engine::GameObject::Create("Grid");
        object->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({c.width, 400});
        auto* grid = object->AddComponent<Engine::UI::GridLayoutGroup>();
        Engine::UI::Padding padding;
        padding.left = c.left;
        padding.right = c.right;
        padding.top = 35;  // vertical padding plays no part
        grid->SetPadding(padding);
        // The vertical spacing and the cell height are set to values unlike the horizontal ones,
        // so mixing up the axes would change the count.
        grid->SetSpacing({c.spacing, 25});
        grid->SetCellSize({c.cell, 300});
        EXPECT_EQ(Utils::LayoutUtils::GetGridSizeHorizontal(*grid), c.columns) << c.width << " " << c.cell;
    }
    // Without a rectangle there is no width to divide, and the answer is 0.
    auto* loose = Engine::GameObject::Create("NoRect")->AddComponent<Engine::UI::GridLayoutGroup>();
    EXPECT_EQ(Utils::LayoutUtils::GetGridSizeHorizontal(*loose), 0);
}

TEST_F(SmallComponentsTest, SimpleGraphicIsAnInvisibleTouchTarget) {
    // Fixes the canvas size, so that the point used for the raycast below is the exact centre of
    // the screen.
    Engine::Screen::Set(1920, 1080, 96.0f);
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    Engine::GameObject* object = Engine::GameObject::Create("Blocker", canvas->GetTransform());
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    // Stretches the blocker over the whole canvas.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* blocker = object->AddComponent<Utils::SimpleGraphic>();
    // All four components are zero, including alpha, straight after the component is added.
    EXPECT_EQ(blocker->Colour(), glm::vec4(0.0f));
    EXPECT_TRUE(blocker->RaycastTarget());

    // No frame runs in this test, so the canvas has to be brought up to date by hand before the
    // raycast.
    canvas->Refresh();
    auto* events = Engine::GameObject::Create("Events")->AddComponent<Engine::UI::EventSystem>();
    // Keeps real pointer input out; the test asks for the hits directly.
    events->SetReadsInput(false);
    const auto hits = events->RaycastAll({960, 540});
    // Being fully transparent must not stop the graphic from being hit.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, object);

    // Moves both properties away from their defaults so that Reset has something to restore.
    blocker->SetColour({1, 1, 1, 1});
    blocker->SetRaycastTarget(false);
    blocker->Reset();
    EXPECT_EQ(blocker->Colour(), glm::vec4(0.0f));
    EXPECT_TRUE(blocker->RaycastTarget());
    // This fixture does not restore the screen by itself, unlike the canvas matcher's.
    Engine::Screen::Reset();
}

}  // namespace
