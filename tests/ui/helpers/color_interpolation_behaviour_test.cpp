/*
 * Checks the conversions between RGB and HSV as plain functions, then the component that tints a
 * graphic by sweeping the hue from one colour to another. The component tests drive a one-second
 * transition in steps of 0.25 s, so each step covers exactly a quarter of the hue range and lands
 * on a colour that is easy to name. A start takes its first step at once, using the last frame's
 * time, so the fixture runs one frame before a test activates the label.
 */
#include "ui/helpers/color_interpolation_behaviour.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "helpers_fixture.h"
#include "ui/helpers/hsv_color.h"

namespace {

using Utils::ColorInterpolationBehaviour;
using Utils::HsvColor;

void ExpectColour(glm::vec4 actual, Engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(HsvColor, ConvertsPrimariesMixesAndGreysBothWays) {
    struct Case {
        const char* name;
        Engine::Color rgb;
        HsvColor hsv;
    };
    // Hue is a fraction of a full turn, so green is 1/3 and blue 2/3. Greys have no hue of their
    // own and must report 0; black must report a saturation of 0 as well.
    const Case cases[] = {
        {"red", {1, 0, 0}, {0.0f, 1, 1}},
        {"yellow", {1, 1, 0}, {1.0f / 6, 1, 1}},
        {"green", {0, 1, 0}, {1.0f / 3, 1, 1}},
        {"cyan", {0, 1, 1}, {0.5f, 1, 1}},
        {"blue", {0, 0, 1}, {2.0f / 3, 1, 1}},
        {"magenta", {1, 0, 1}, {5.0f / 6, 1, 1}},
        {"dark orange", {0.5f, 0.25f, 0}, {1.0f / 12, 1, 0.5f}},
        {"pale blue", {0.5f, 0.5f, 1}, {2.0f / 3, 0.5f, 1}},
        {"white", {1, 1, 1}, {0, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
        {"black", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const HsvColor hsv = Utils::RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-6f) << c.name;
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-6f) << c.name;
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-6f) << c.name;
        // The way back starts from the expected HSV, not the computed one, so an error in one
        // direction can't cancel an error in the other. The alpha is handed in separately and must
        // come out as given.
        const Engine::Color back = Utils::HsvToRgb(c.hsv, 0.25f);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-6f) << c.name;
        EXPECT_NEAR(back.g, c.rgb.g, 1e-6f) << c.name;
        EXPECT_NEAR(back.b, c.rgb.b, 1e-6f) << c.name;
        EXPECT_FLOAT_EQ(back.a, 0.25f) << c.name;
    }
    // The hue goes round: a full turn is red again, and a turn and a quarter is a quarter.
    const Engine::Color turn = Utils::HsvToRgb({1.0f, 1, 1});
    EXPECT_EQ(turn, Engine::Color(1, 0, 0));
    const Engine::Color more = Utils::HsvToRgb({1.25f, 1, 1});
    const Engine::Color quarter = Utils::HsvToRgb({0.25f, 1, 1});
    EXPECT_NEAR(more.r, quarter.r, 1e-6f);
    EXPECT_NEAR(more.g, quarter.g, 1e-6f);
    EXPECT_NEAR(more.b, quarter.b, 1e-6f);
}

// A price label tinted from red to blue: through yellow, green and cyan, since the hue does not wrap.
class ColorInterpolationBehaviourTest : public HelpersFixture {
protected:
    ColorInterpolationBehaviourTest() {
        // Replaces the base fixture's step of 0.1 s, which does not divide the one-second
        // transition into quarters.
        driver.SetFixedStep(0.25);
        label = Inactive("Price");
        graphic = label->AddComponent<Engine::UI::Image>();
        graphic->SetColour({0.2f, 0.2f, 0.2f, 0.5f});
        tint = label->AddComponent<ColorInterpolationBehaviour>();
        tint->GraphicToColorize = graphic;
        // Both ends carry alpha 0.3, yet the tests expect 1 during the sweep: the alpha of the two
        // colours plays no part.
        tint->ColorFrom = {1, 0, 0, 0.3f};
        tint->ColorTo = {0, 0, 1, 0.3f};
        tint->TransitionTime = 1.0f;
        // Activated outside a frame, a hook sees the last frame's time.
        Frames(1);
    }

    Engine::GameObject* label = nullptr;
    Engine::UI::Image* graphic = nullptr;
    ColorInterpolationBehaviour* tint = nullptr;
};

TEST_F(ColorInterpolationBehaviourTest, SweepsTheHuesFrameByFrameAndEndsOpaqueOnTheTarget) {
    label->SetActive(true);
    // The first step is taken at once.
    ExpectColour(graphic->Colour(), {1, 1, 0, 1}, "at the start");
    // Progress 0.5, 0.75 and 1 of the hue span 2/3 gives hues 1/3, 1/2 and 2/3. The fourth frame
    // checks that the sweep stops on blue.
    const Engine::Color expected[] = {{0, 1, 0, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    for (const Engine::Color& colour : expected) {
        Frames(1);
        ExpectColour(graphic->Colour(), colour, "after a frame");
    }
    // Finished: the graphic is the code's again.
    graphic->SetColour({0.1f, 0.1f, 0.1f, 1});
    Frames(2);
    ExpectColour(graphic->Colour(), {0.1f, 0.1f, 0.1f, 1}, "after the end");
}

TEST_F(ColorInterpolationBehaviourTest, NoTimeOrNoAutoStartLeavesTheColour) {
    struct Case {
        float time;
        bool startWhenEnabled;
    };
    // A time of a millionth of a second counts as no time, just like zero and a negative one.
    const Case cases[] = {{0.0f, true}, {0.000001f, true}, {-1.0f, true}, {1.0f, false}};
    for (const Case& c : cases) {
        // The start is tied to enabling, so the label has to go inactive before each case for the
        // activation below to count.
        label->SetActive(false);
        graphic->SetColour({0.2f, 0.2f, 0.2f, 0.5f});
        tint->TransitionTime = c.time;
        tint->StartWhenEnabled = c.startWhenEnabled;
        label->SetActive(true);
        Frames(3);
        ExpectColour(graphic->Colour(), {0.2f, 0.2f, 0.2f, 0.5f}, "unchanged");
    }
}

TEST_F(ColorInterpolationBehaviourTest, StartingAgainBeginsFromTheStartColour) {
    tint->StartWhenEnabled = false;
    label->SetActive(true);
    tint->StartTransition();
    // The start itself covers the first quarter, so two more frames make three.
    Frames(2);
    ExpectColour(graphic->Colour(), {0, 1, 1, 1}, "three quarters");
    tint->StartTransition();
    ExpectColour(graphic->Colour(), {1, 1, 0, 1}, "restarted");
    Frames(1);
    // Only the new transition moves it.
    ExpectColour(graphic->Colour(), {0, 1, 0, 1}, "half way again");

    // Without a graphic a start does nothing.
    tint->GraphicToColorize = nullptr;
    // The previous transition was only half way, so this also shows that it no longer writes to
    // the graphic.
    graphic->SetColour({0.2f, 0.2f, 0.2f, 0.5f});
    tint->StartTransition();
    Frames(3);
    ExpectColour(graphic->Colour(), {0.2f, 0.2f, 0.2f, 0.5f}, "no graphic");
}

}  // namespace
