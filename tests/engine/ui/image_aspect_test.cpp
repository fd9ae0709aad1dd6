// Images that keep their sprite's proportions, and the rectangles of a radial fill.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "ui_fixture.h"

using Engine::Rect;
using Engine::UI::Image;
using Engine::UI::ImageQuad;

namespace {

class ImageAspectTest : public UiTest {
protected:
    Image* MakeImage(glm::vec2 pivot, glm::vec2 size, Engine::SpriteRect picture) {
        // One sprite serves all the images of a test, and SetSprite gets its address. Another call
        // changes the picture under the earlier images too, so measure an image before making the
        // next.
        sprite.Name = "picture";
        sprite.Rect = picture;
        auto* rect = AddRect(Root(), "image", {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {0, 0}, size);
        auto* image = rect->GetGameObject()->AddComponent<Image>();
        image->SetSprite(&sprite);
        image->SetPreserveAspect(true);
        return image;
    }
    std::vector<ImageQuad> Quads(const Image& image) {
        std::vector<ImageQuad> quads;
        image.BuildQuads(quads);
        return quads;
    }

    Engine::Sprite sprite;
};

TEST_F(ImageAspectTest, TheSpriteFitsInsideTheRectangleAndTheSpareRoomFollowsThePivot) {
    struct Case {
        const char* name;
        glm::vec2 pivot;
        glm::vec2 size;
        Engine::SpriteRect picture;
        Rect target;
    };
    const Case cases[] = {
        // A 2:1 picture in a square: full width, half the height, centred.
        {"wide, centred", {0.5f, 0.5f}, {200, 200}, {0, 0, 60, 30}, {-100, -50, 200, 100}},
        {"wide, pivot at the bottom", {0.5f, 0.0f}, {200, 200}, {0, 0, 60, 30}, {-100, 0, 200, 100}},
        // A 1:2 picture in a 2:1 rectangle pinned at its right: a quarter of the width, at the right.
        {"tall, pivot at the right", {1.0f, 0.0f}, {200, 100}, {0, 0, 30, 60}, {-50, 0, 50, 100}},
        {"same proportions", {0.0f, 0.0f}, {120, 60}, {0, 0, 60, 30}, {0, 0, 120, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = MakeImage(c.pivot, c.size, c.picture);
        const auto quads = Quads(*image);
        ASSERT_EQ(quads.size(), 1u);
        ExpectRect(quads[0].target, c.target);
        // Earlier images stay under the root, so each one is switched off before the next case
        // rewrites the shared sprite.
        image->GetGameObject()->SetActive(false);
    }
}

TEST_F(ImageAspectTest, FillsCutTheFittedRectangleAndSlicedPanelsIgnoreTheAspect) {
    Image* image = MakeImage({0.0f, 0.0f}, {200, 200}, {0, 0, 60, 30});
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.5f);
    // The fit comes first: 200 x 100 at the bottom, since the pivot's y is 0. Half of that width
    // leaves 100 x 100; cutting the unfitted square would leave 100 x 200.
    ExpectRect(Quads(*image)[0].target, {0, 0, 100, 100});

    sprite.Border = {5, 5, 5, 5};
    image->SetType(Image::Type::Sliced);
    const auto quads = Quads(*image);
    ASSERT_EQ(quads.size(), 9u);
    // This corner ends at a height of 200, the full square; a fitted panel would end at 100.
    ExpectRect(quads[8].target, {195, 195, 5, 5});
}

TEST_F(ImageAspectTest, ARadialFillListsTheQuartersItsSweepReaches) {
    Image* image = MakeImage({0.0f, 0.0f}, {200, 100}, {0, 0, 64, 64});
    // With the aspect kept, the square picture would shrink to 100 x 100 and the quarters with it.
    image->SetPreserveAspect(false);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    // 0.3 of a turn is 108 degrees, 18 past the first quarter, so two quads come out. Both cover
    // their whole quarter, although the sweep barely enters the second.
    image->SetFillAmount(0.3f);
    const auto quads = Quads(*image);
    ASSERT_EQ(quads.size(), 2u);
    // Clockwise from the top: the top-right quarter, then the bottom-right one.
    ExpectRect(quads[0].target, {100, 50, 100, 50});
    // Source rows run downwards while target heights run upwards, so the top quarter starts at
    // source row 0.
    ExpectRect(quads[0].source, {32, 0, 32, 32});
    ExpectRect(quads[1].target, {100, 0, 100, 50});
    ExpectRect(quads[1].source, {32, 32, 32, 32});
}

}  // namespace
