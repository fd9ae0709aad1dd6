/*
 * Checks the canvas from its scale to its drawing order. The first tests call CanvasScaler on its
 * own, without a scene; the others use the fixture's canvas to see that layout in reference units
 * lands on the right screen pixels, that safe area anchors are fractions of the screen, and that
 * graphics and canvases come out in the right order. Tests that change the screen call Refresh
 * before they read the layout.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using Engine::UI::Canvas;
using Engine::UI::CanvasScaler;
using Engine::UI::Graphic;
using Engine::UI::Image;

namespace {

// One row for MatchedScale: the screen size in pixels, the match from 0 (width) to 1 (height), and
// the scale expected against the default reference resolution.
struct ScaleCase {
    const char* name;
    glm::vec2 screen;
    float match;
    float scale;
};

// The scale is the width ratio to the power (1 - match) times the height ratio to the power match.
// For 3840 by 1080 against 1920 by 1080 the ratios are 2 and 1, so a match of 0.25 gives 2^0.75 =
// 1.6818. In portrait the ratios 0.5625 and 1.7778 are reciprocal, so halfway gives exactly 1,
// where a plain average would give about 1.17.
TEST(CanvasScalerTest, MatchBlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase cases[] = {
        {"reference screen", {1920, 1080}, 0.0f, 1.0f},
        {"twice the reference", {3840, 2160}, 0.7f, 2.0f},
        {"portrait, width", {1080, 1920}, 0.0f, 0.5625f},
        {"portrait, height", {1080, 1920}, 1.0f, 1920.0f / 1080.0f},
        {"portrait, halfway: geometric mean", {1080, 1920}, 0.5f, 1.0f},
        {"wide, halfway", {2400, 1080}, 0.5f, 1.118034f},
        {"wide, a quarter", {3840, 1080}, 0.25f, 1.6817928f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CanvasScaler::MatchedScale(c.screen, CanvasScaler::kDefaultReferenceResolution, c.match),
                    c.scale, 1e-4f);
    }
}

// A zero reference side or a zero factor throws, while a match out of range is clamped, here from
// 3 to 1. In constant pixel size mode the screen passed in has no influence on the factor.
TEST(CanvasScalerTest, RejectsSettingsThatCannotScale) {
    CanvasScaler scaler;
    EXPECT_THROW(scaler.SetReferenceResolution({0, 1080}), std::invalid_argument);
    EXPECT_THROW(scaler.SetConstantScaleFactor(0.0f), std::invalid_argument);
    scaler.SetMatchWidthOrHeight(3.0f);
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
    scaler.SetMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(1.5f);
    EXPECT_EQ(scaler.ScaleFactorFor({100, 100}), 1.5f);
}

class CanvasTest : public UiTest {};

// 1280 / 1920 and 720 / 1080 are both 2/3, so the result does not depend on the match setting. The
// badge of 300 by 150 units becomes 200 by 100 pixels and hangs from the top right corner, which
// puts its lower left corner at (1080, 620).
TEST_F(CanvasTest, TheScaledCanvasStillCoversTheScreenInPixels) {
    Engine::Screen::Set(1280, 720, 96.0f);
    canvas->GetGameObject()->AddComponent<CanvasScaler>();
    auto* full = AddRect(Root(), "full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* badge = AddRect(Root(), "badge", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 150});
    canvas->Refresh();

    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    // Laid out in reference units...
    ExpectVec2Near(canvas->Rect().Size(), {1920, 1080});
    // ...and found in screen pixels.
    auto corners = full->GetWorldCorners();
    ExpectVec2Near(corners[0], {0, 0});
    ExpectVec2Near(corners[2], {1280, 720});
    auto badgeCorners = badge->GetWorldCorners();
    ExpectVec2Near(badgeCorners[0], {1080, 620});
    ExpectVec2Near(badgeCorners[2], {1280, 720});
}

// The safe area is given as x, y, width and height in pixels. Its vertical span of 100 to 1900 on
// a screen 2000 high becomes the anchors 0.05 and 0.95, and a box stretched between them without
// offsets gets the same pixels back.
TEST_F(CanvasTest, SafeAreaAnchorsCoverTheSafeArea) {
    Engine::Screen::Set(1000, 2000, 96.0f);
    Engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    canvas->Refresh();
    glm::vec2 min, max;
    canvas->SafeAreaAnchors(min, max);
    ExpectVec2Near(min, {0, 0.05f});
    ExpectVec2Near(max, {1, 0.95f});

    auto* safe = AddRect(Root(), "safe", min, max, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto corners = safe->GetWorldCorners();
    ExpectVec2Near(corners[0], {0, 100}, 0.01f);
    ExpectVec2Near(corners[2], {1000, 1900}, 0.01f);
}

// Names the collected graphics from the bottom one to the top one, so that a failed comparison
// prints something readable.
std::vector<std::string> DrawOrder(const Canvas& canvas) {
    std::vector<Graphic*> graphics;
    canvas.CollectGraphics(graphics);
    std::vector<std::string> names;
    for (const Graphic* graphic : graphics) {
        names.push_back(graphic->GetGameObject()->Name());
    }
    return names;
}

// A parent draws before its children, and a whole subtree before the next sibling. Once back has
// moved to the end, front is inactive and the label's image is disabled, panel and back remain, in
// that order.
TEST_F(CanvasTest, DrawsInHierarchyOrderLaterSiblingsOnTop) {
    auto* back = AddBox(Root(), "back", 0, 0, 10, 10);
    auto* panel = AddBox(Root(), "panel", 0, 0, 10, 10);
    auto* label = AddBox(panel->GetTransform(), "label", 0, 0, 10, 10);
    auto* front = AddBox(Root(), "front", 0, 0, 10, 10);
    for (auto* rect : {back, panel, label, front}) {
        rect->GetGameObject()->AddComponent<Image>();
    }
    EXPECT_EQ(DrawOrder(*canvas), (std::vector<std::string>{"back", "panel", "label", "front"}));

    back->GetTransform()->SetAsLastSibling();
    front->GetGameObject()->SetActive(false);
    label->GetGameObject()->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(DrawOrder(*canvas), (std::vector<std::string>{"panel", "back"}));
}

// The popup canvas is enabled before the overlay and still comes first, because its sort order of
// 10 outranks the order in which they were enabled. The fixture's own canvas is the third in the
// list.
TEST_F(CanvasTest, HigherSortOrderCanvasesComeFirst) {
    auto* popup = Engine::GameObject::Create("popups")->AddComponent<Canvas>();
    auto* overlay = Engine::GameObject::Create("overlay")->AddComponent<Canvas>();
    popup->SetSortOrder(10);
    auto topmostFirst = Canvas::ActiveCanvases();
    ASSERT_EQ(topmostFirst.size(), 3u);
    EXPECT_EQ(topmostFirst[0], popup);
    // Equal orders: the one enabled later is on top.
    EXPECT_EQ(topmostFirst[1], overlay);
    EXPECT_EQ(topmostFirst[2], canvas);

    popup->SetEnabled(false);
    EXPECT_EQ(Canvas::ActiveCanvases().size(), 2u);
}

}  // namespace
