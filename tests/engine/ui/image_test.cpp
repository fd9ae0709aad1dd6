/*
 * Checks the quads an image builds when it is simple, sliced or filled, and the colour it draws
 * with. The fixture puts one bordered sprite on one image; a test changes the settings, builds the
 * quads afresh and compares their targets and atlas sources. Targets count upwards from the
 * rectangle's bottom while sources count downwards, so the bottom of the rectangle shows the
 * sprite's last rows.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

using Engine::Rect;
using Engine::UI::Image;
using Engine::UI::ImageQuad;

namespace {

class ImageTest : public UiTest {
protected:
    ImageTest() {
        // A 30 x 30 picture at (10, 20) of its atlas with 10-pixel borders on every side.
        sprite.Name = "panel";
        sprite.Rect = {10, 20, 30, 30};
        sprite.Border = {10, 10, 10, 10};
        // A 200 x 100 rectangle, pivot at its bottom left: local space equals its own corner space.
        image = AddBox(Root(), "image", 0, 0, 200, 100)->GetGameObject()->AddComponent<Image>();
        image->SetSprite(&sprite);
    }
    std::vector<ImageQuad> Quads() {
        std::vector<ImageQuad> quads;
        image->BuildQuads(quads);
        return quads;
    }

    Engine::Sprite sprite;
    Image* image = nullptr;
};

TEST_F(ImageTest, SimpleDrawsTheWholeSpriteOverTheRectangle) {
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].target, {0, 0, 200, 100});
    ExpectRect(quads[0].source, {10, 20, 30, 30});
}

TEST_F(ImageTest, SlicedKeepsCornersAtTheirSizeAndStretchesTheMiddle) {
    image->SetType(Image::Type::Sliced);
    auto quads = Quads();
    // Quads come row by row from the bottom, left to right, so index 0 is the bottom-left corner,
    // 4 the centre and 8 the top-right.
    ASSERT_EQ(quads.size(), 9u);
    // Bottom-left corner: the bottom-left 10 x 10 of the picture, whose rows are near its end.
    ExpectRect(quads[0].target, {0, 0, 10, 10});
    ExpectRect(quads[0].source, {10, 40, 10, 10});
    // Centre.
    ExpectRect(quads[4].target, {10, 10, 180, 80});
    ExpectRect(quads[4].source, {20, 30, 10, 10});
    // Top-right corner.
    ExpectRect(quads[8].target, {190, 90, 10, 10});
    ExpectRect(quads[8].source, {30, 20, 10, 10});
}

TEST_F(ImageTest, SlicedBordersShrinkInARectangleSmallerThanThem) {
    image->SetType(Image::Type::Sliced);
    // The left and right borders want 20 of a width of 10, so each is halved to 5. The height has
    // room for both, so the rows keep their 10.
    image->Rect()->SetSizeDelta({10, 100});
    auto quads = Quads();
    // The empty middle column is dropped: two columns of three rows.
    ASSERT_EQ(quads.size(), 6u);
    ExpectRect(quads[0].target, {0, 0, 5, 10});
    ExpectRect(quads[1].target, {5, 0, 5, 10});
}

TEST_F(ImageTest, FilledShowsTheFillAmountFromItsOrigin) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        bool fromEnd;
        float amount;
        Rect target;
        Rect source;
    };
    // The source is cut by the same share as the target: a quarter of 30 is 7.5, and from the
    // right it starts at 10 + 22.5 = 32.5. The bottom 40% is the last 12 source rows, from 20 + 18
    // = 38.
    const Case cases[] = {
        {"left 25%", Image::FillMethod::Horizontal, false, 0.25f, {0, 0, 50, 100}, {10, 20, 7.5f, 30}},
        {"right 25%", Image::FillMethod::Horizontal, true, 0.25f, {150, 0, 50, 100}, {32.5f, 20, 7.5f, 30}},
        {"bottom 40%", Image::FillMethod::Vertical, false, 0.4f, {0, 0, 200, 40}, {10, 38, 30, 12}},
        {"top 40%", Image::FillMethod::Vertical, true, 0.4f, {0, 60, 200, 40}, {10, 20, 30, 12}},
        {"over full is full", Image::FillMethod::Horizontal, false, 7.0f, {0, 0, 200, 100}, {10, 20, 30, 30}},
    };
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillFromEnd(c.fromEnd);
        image->SetFillAmount(c.amount);
        auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        ExpectRect(quads[0].target, c.target);
        ExpectRect(quads[0].source, c.source);
    }
    // An amount below zero counts as empty and gives no quad at all, rather than one of zero
    // width.
    image->SetFillAmount(-1.0f);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(ImageTest, DrawColourFadesWithTheGroupsAbove) {
    image->SetColour({1, 0.5f, 0, 0.8f});
    Root()->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
    image->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
    glm::vec4 colour = image->DrawColour();
    // 0.8 x 0.5 x 0.5 = 0.2: the group on the image itself counts as well as the root's. Green
    // keeps its value, as the fade touches alpha alone.
    EXPECT_FLOAT_EQ(colour.a, 0.2f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
}

}  // namespace
