// The canvases drawn by both renderers: the null renderer counts the batches the GL one draws, and the
// GL renderer on Mesa's software rasteriser (no display needed) puts the interface's pixels where the
// layout says, over the camera's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/platform/offscreen_environment.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/sprite/sprite_flat_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_batch_builder.h"
#include "engine/ui/default_fonts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/allocation_counter.h"
#include "support/offscreen_gl.h"

namespace {

using Engine::Color;
using Engine::GameObject;

constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

// Four opaque texels, top row first: red, green / blue, white.
std::shared_ptr<Engine::SpriteTexture> FourColours() {
    auto texture = std::make_shared<Engine::SpriteTexture>();
    texture->Name = "four";
    texture->Width = 2;
    texture->Height = 2;
    texture->Pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return texture;
}

// One opaque texel: filtering cannot blend a neighbour in.
std::shared_ptr<Engine::SpriteTexture> SolidAtlas(const char* name, uint8_t r, uint8_t g, uint8_t b) {
    auto texture = std::make_shared<Engine::SpriteTexture>();
    texture->Name = name;
    texture->Width = 1;
    texture->Height = 1;
    texture->Pixels = {r, g, b, 255};
    return texture;
}

Engine::Sprite TexelSprite(const std::shared_ptr<Engine::SpriteTexture>& texture, int x, int y) {
    Engine::Sprite sprite;
    sprite.Name = "texel";
    sprite.Texture = texture;
    sprite.Rect = {x, y, 1, 1};
    return sprite;
}

class CanvasRenderingTest : public ::testing::Test {
protected:
    CanvasRenderingTest() {
        Engine::Screen::Set(kWidth, kHeight, 96.0f);
        cameraObject = GameObject::Create("camera");
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(kBackground);
        GameObject* root = GameObject::Create("canvas");
        canvas = root->AddComponent<Engine::UI::Canvas>();
        canvas->Refresh();
    }
    ~CanvasRenderingTest() override {
        Engine::Screen::Reset();
        Engine::UI::DefaultFonts::Reset();
    }

    // A box whose bottom-left corner is at screen pixel (x, y).
    Engine::UI::RectTransform* Box(Engine::Transform* parent, const char* name, float x, float y, float w,
                                   float h) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return rect;
    }
    Engine::UI::Image* AddImage(Engine::Transform* parent, const char* name, float x, float y, float w,
                                float h, glm::vec4 colour, const Engine::Sprite* sprite = nullptr) {
        auto* image = Box(parent, name, x, y, w, h)->GetGameObject()->AddComponent<Engine::UI::Image>();
        image->SetColour(colour);
        image->SetSprite(sprite);
        return image;
    }
    Engine::Transform* Root() { return canvas->GetTransform(); }

    Engine::Runtime runtime;
    GameObject* cameraObject = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
};

TEST_F(CanvasRenderingTest, TheNullRendererCountsWhatTheBuilderBatches) {
    const auto atlas = FourColours();
    const Engine::Sprite red = TexelSprite(atlas, 0, 0);
    AddImage(Root(), "plain", 0, 0, 10, 10, glm::vec4(1));
    AddImage(Root(), "sprite", 20, 0, 10, 10, glm::vec4(1), &red);
    auto* label = Box(Root(), "label", 40, 0, 100, 20)->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText("ab");
    auto* mask = Box(Root(), "mask", 0, 30, 50, 20);
    mask->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    AddImage(mask->GetTransform(), "masked", 0, 0, 10, 10, glm::vec4(1), &red);

    Engine::NullRenderer renderer;
    renderer.Render(kWidth, kHeight);
    Engine::UI::CanvasBatchBuilder builder;
    builder.Build();
    EXPECT_EQ(renderer.Stats().cameras, 1);
    EXPECT_EQ(renderer.Stats().uiBatches, static_cast<int>(builder.Batches().size()));
    EXPECT_EQ(renderer.Stats().uiQuads, builder.QuadCount());
    // Plain, sprite and text share one batch; the masked sprite takes a second: two batches, five quads.
    EXPECT_EQ(renderer.Stats().uiBatches, 2);
    EXPECT_EQ(renderer.Stats().uiQuads, 5);
    EXPECT_EQ(renderer.LastCanvasBatches().QuadCount(), 5);
}

class GlCanvasRenderingTest : public CanvasRenderingTest {
protected:
    void SetUp() override {
        if (const std::string failure = OpenOffscreenGl(kWidth, kHeight, window, renderer);
            !failure.empty()) {
            GTEST_SKIP() << failure;
        }
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    Engine::Image Render() {
        Engine::Image image(kWidth, kHeight);
        EXPECT_TRUE(renderer->RenderToImage(image));
        return image;
    }
    // Screen pixel (bottom-left origin).
    static Color At(const Engine::Image& image, int x, int y) { return image.GetPixel(x, kHeight - 1 - y); }
    static void ExpectColour(const Engine::Image& image, int x, int y, Color expected) {
        const Color c = At(image, x, y);
        SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
        EXPECT_NEAR(c.r, expected.r, 0.02f);
        EXPECT_NEAR(c.g, expected.g, 0.02f);
        EXPECT_NEAR(c.b, expected.b, 0.02f);
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
};

TEST_F(GlCanvasRenderingTest, ImagesLabelsAndMasksLandWhereTheLayoutPutsThem) {
    ASSERT_NE(Engine::UI::DefaultFonts::Get(), nullptr) << "the renderer loads the shipped font";
    // A red block in the middle, 40 x 30.
    AddImage(Root(), "red", 60, 30, 40, 30, {1, 0, 0, 1});
    // Half-transparent white over the background: blended half and half.
    AddImage(Root(), "veil", 130, 10, 20, 20, {1, 1, 1, 0.5f});
    // A green bar reaching out of a mask 30 wide: cut at the mask's right edge.
    auto* mask = Box(Root(), "mask", 10, 10, 30, 20);
    mask->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    AddImage(mask->GetTransform(), "bar", 0, 0, 60, 20, {0, 1, 0, 1});
    // The atlas's rows run from the top: its top-left texel is red, its bottom-right one white.
    const auto atlas = FourColours();
    const Engine::Sprite topLeft = TexelSprite(atlas, 0, 0);
    const Engine::Sprite bottomRight = TexelSprite(atlas, 1, 1);
    // Eleven pixels wide: the middle pixel samples the texel's centre, untouched by filtering.
    AddImage(Root(), "top-left texel", 110, 60, 11, 11, {1, 1, 1, 1}, &topLeft);
    AddImage(Root(), "bottom-right texel", 130, 60, 11, 11, {1, 1, 1, 1}, &bottomRight);
    // A white label across the top left.
    auto* label = Box(Root(), "label", 4, 62, 90, 26)->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText("HIT");
    label->SetFontSize(24);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);

    const Engine::Image image = Render();
    ExpectColour(image, 80, 45, {1, 0, 0});
    ExpectColour(image, 61, 31, {1, 0, 0});
    ExpectColour(image, 58, 45, kBackground);
    ExpectColour(image, 80, 62, kBackground);
    ExpectColour(image, 140, 20, {0.5f, 0.5f, 1.0f});
    ExpectColour(image, 20, 20, {0, 1, 0});
    ExpectColour(image, 38, 20, {0, 1, 0});
    ExpectColour(image, 42, 20, kBackground);
    ExpectColour(image, 60, 20, kBackground);
    ExpectColour(image, 115, 65, {1, 0, 0});
    ExpectColour(image, 135, 65, {1, 1, 1});

    // The label: white strokes inside its box, nothing white to its right or above the canvas's
    // other content.
    int white = 0;
    int whiteOutside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color c = At(image, x, y);
            const bool isWhite = c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
            const bool inLabel = x >= 4 && x < 60 && y >= 62 && y < 88;
            const bool inTexel = x >= 130 && x < 141 && y >= 60 && y < 71;
            white += isWhite && inLabel;
            whiteOutside += isWhite && !inLabel && !inTexel;
        }
    }
    EXPECT_GT(white, 40);
    EXPECT_EQ(whiteOutside, 0);
    // Plain; masked; the atlas's and the font's together.
    EXPECT_EQ(renderer->Stats().uiBatches, 3);
    EXPECT_EQ(renderer->Stats().uiQuads, 5 + 3);
}

TEST_F(GlCanvasRenderingTest, APackedAtlasDrawsLikeItsStraightPixels) {
    // Half-transparent red, clear, then two opaque green texels and three clear ones (runs of two and
    // more, which a packed atlas keeps as one pixel repeated).
    const std::vector<uint8_t> texels = {255, 0,   0, 128, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255,
                                         0,   255, 0, 0,   0, 0, 0, 0, 0, 0,   0, 0,   0, 0};
    std::vector<std::shared_ptr<Engine::SpriteTexture>> atlases;
    std::vector<Engine::Sprite> sprites;
    sprites.reserve(8);
    for (const bool packed : {false, true}) {
        auto atlas = std::make_shared<Engine::SpriteTexture>();
        atlas->Name = packed ? "packed" : "straight";
        atlas->Width = 7;
        atlas->Height = 1;
        atlas->Pixels = texels;
        if (packed) {
            atlas->Pack();
            ASSERT_TRUE(atlas->IsPacked());
        }
        const float y = packed ? 60.0f : 20.0f;
        for (int x = 0; x < 4; ++x) {
            sprites.push_back(TexelSprite(atlas, x, 0));
            AddImage(Root(), "texel", 10.0f + 20.0f * x, y, 11, 11, {1, 1, 1, 1}, &sprites.back());
        }
        atlases.push_back(atlas);
    }
    const Engine::Image image = Render();
    for (const int y : {25, 65}) {
        SCOPED_TRACE(y == 65 ? "packed" : "straight");
        // Blended as premultiplied colour: half the red over half the blue.
        ExpectColour(image, 15, y, {0.5f, 0.0f, 0.5f});
        ExpectColour(image, 35, y, kBackground);
        ExpectColour(image, 55, y, {0, 1, 0});
        ExpectColour(image, 75, y, {0, 1, 0});
    }
}

TEST_F(GlCanvasRenderingTest, ASteadyFrameOfTheInterfaceDoesNotAllocate) {
    const auto atlas = FourColours();
    const Engine::Sprite red = TexelSprite(atlas, 0, 0);
    for (int i = 0; i < 8; ++i) {
        auto* mask = Box(Root(), "row", 0, 10.0f * i, 150, 10);
        mask->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
        AddImage(mask->GetTransform(), "icon", 0, 0, 10, 10, {1, 1, 1, 1}, &red);
        auto* label = Box(mask->GetTransform(), "label", 12, 0, 140, 10)
                          ->GetGameObject()
                          ->AddComponent<Engine::UI::Text>();
        label->SetText("Row <color=#FFD54A>" + std::to_string(i) + "</color>");
        label->SetFontSize(9);
    }
    renderer->Render(kWidth, kHeight);
    renderer->Render(kWidth, kHeight);
    AllocationCounter counter;
    renderer->Render(kWidth, kHeight);
    EXPECT_EQ(counter.Count(), 0u);
    // Each row's icon and label in one batch: a row's mask is its own clip.
    EXPECT_EQ(renderer->Stats().uiBatches, 8);
}

TEST_F(GlCanvasRenderingTest, EveryQuadOfAMixedBatchSamplesItsOwnTexture) {
    const Engine::UI::Font* regular = Engine::UI::DefaultFonts::Get(Engine::UI::FontStyle::Normal);
    const Engine::UI::Font* bold = Engine::UI::DefaultFonts::Get(Engine::UI::FontStyle::Bold);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, regular) << "the renderer loads both shipped faces";
    const struct {
        const char* name;
        std::shared_ptr<Engine::SpriteTexture> atlas;
        Color colour;
    } pictures[] = {
        {"red", SolidAtlas("red", 255, 0, 0), {1, 0, 0}},
        {"green", SolidAtlas("green", 0, 255, 0), {0, 1, 0}},
        {"magenta", SolidAtlas("magenta", 255, 0, 255), {1, 0, 1}},
        {"cyan", SolidAtlas("cyan", 0, 255, 255), {0, 1, 1}},
        {"yellow", SolidAtlas("yellow", 255, 255, 0), {1, 1, 0}},
    };
    std::vector<Engine::Sprite> sprites;
    for (const auto& p : pictures) {
        sprites.push_back(TexelSprite(p.atlas, 0, 0));
    }
    const auto addLabel = [&](const char* name, float x, Engine::UI::FontStyle style) {
        auto* label = Box(Root(), name, x, 50, 70, 36)->GetGameObject()->AddComponent<Engine::UI::Text>();
        label->SetText("HIT");
        label->SetFontSize(24);
        label->SetFontStyle(style);
        label->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    };
    // Drawing order: red, the regular label, green, the bold label, a grey plain box (from a font's
    // covered texels): four textures, one batch. Magenta is the fifth and opens the next batch, which
    // cyan and yellow join.
    AddImage(Root(), "red", 5, 10, 11, 11, {1, 1, 1, 1}, &sprites[0]);
    addLabel("regular", 4, Engine::UI::FontStyle::Normal);
    AddImage(Root(), "green", 25, 10, 11, 11, {1, 1, 1, 1}, &sprites[1]);
    addLabel("bold", 84, Engine::UI::FontStyle::Bold);
    AddImage(Root(), "grey", 45, 10, 11, 11, {0.5f, 0.5f, 0.5f, 1});
    AddImage(Root(), "magenta", 65, 10, 11, 11, {1, 1, 1, 1}, &sprites[2]);
    AddImage(Root(), "cyan", 85, 10, 11, 11, {1, 1, 1, 1}, &sprites[3]);
    AddImage(Root(), "yellow", 105, 10, 11, 11, {1, 1, 1, 1}, &sprites[4]);

    const Engine::Image image = Render();
    EXPECT_EQ(renderer->Stats().uiBatches, 2);
    // Six pictures and boxes, three glyphs a label.
    EXPECT_EQ(renderer->Stats().uiQuads, 6 + 2 * 3);
    Engine::UI::CanvasBatchBuilder builder;
    builder.Build();
    ASSERT_EQ(builder.Batches().size(), 2u);
    EXPECT_EQ(builder.Batches()[0].slotCount, 4);

    const int pictureX[] = {10, 30, 70, 90, 110};
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(pictures[i].name);
        ExpectColour(image, pictureX[i], 15, pictures[i].colour);
    }
    ExpectColour(image, 50, 15, {0.5f, 0.5f, 0.5f});
    // Both labels white inside their boxes (a font slot read as a picture would come out red), and
    // nothing white anywhere else.
    int regularWhite = 0;
    int boldWhite = 0;
    int whiteOutside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color c = At(image, x, y);
            const bool isWhite = c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
            const bool inRow = y >= 50 && y < 86;
            const bool inRegular = inRow && x >= 4 && x < 74;
            const bool inBold = inRow && x >= 84 && x < 154;
            regularWhite += isWhite && inRegular;
            boldWhite += isWhite && inBold;
            whiteOutside += isWhite && !inRegular && !inBold;
        }
    }
    EXPECT_GT(regularWhite, 40);
    EXPECT_GT(boldWhite, 40);
    EXPECT_EQ(whiteOutside, 0);
}

TEST_F(GlCanvasRenderingTest, QuadsOfOneBatchOnDifferentTexturesOverlapInTheOrderBuilt) {
    // Two one-texel atlases and plain colour, each used more than once and overlapping its neighbour:
    // drawing a texture's quads together (instead of in the built order) puts a later quad under an
    // earlier one.
    const auto redAtlas = SolidAtlas("red", 255, 0, 0);
    const auto greenAtlas = SolidAtlas("green", 0, 255, 0);
    const Engine::Sprite red = TexelSprite(redAtlas, 0, 0);
    const Engine::Sprite green = TexelSprite(greenAtlas, 0, 0);
    const glm::vec4 white(1.0f);
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    AddImage(Root(), "red", 10, 20, 20, 20, white, &red);
    AddImage(Root(), "green", 20, 20, 20, 20, white, &green);
    AddImage(Root(), "red again", 35, 20, 20, 20, white, &red);
    AddImage(Root(), "grey", 50, 20, 20, 20, grey);
    AddImage(Root(), "green again", 65, 20, 20, 20, white, &green);
    AddImage(Root(), "red last", 80, 20, 20, 20, white, &red);

    const Engine::Image image = Render();
    EXPECT_EQ(renderer->Stats().uiBatches, 1);
    const struct {
        int x;
        Color colour;
    } expected[] = {
        {15, {1, 0, 0}},          {25, {0, 1, 0}}, {37, {1, 0, 0}}, {45, {1, 0, 0}}, {52, {0.5f, 0.5f, 0.5f}},
        {60, {0.5f, 0.5f, 0.5f}}, {67, {0, 1, 0}}, {82, {1, 0, 0}}, {98, {1, 0, 0}}, {105, {0, 0, 1}},
    };
    for (const auto& e : expected) {
        ExpectColour(image, e.x, 30, e.colour);
    }
}

TEST_F(GlCanvasRenderingTest, APanelsFlatOrBlendedMiddleDrawnInVertexColoursLooksAsSampled) {
    // A 12 x 12 panel on clear padding: a dark outline, a fill inside, 3-texel borders.
    constexpr int kSide = 16;
    using Rgba = std::array<uint8_t, 4>;
    const struct {
        const char* name;
        Rgba (*fill)(int row);
        bool blended;
    } fills[] = {
        {"flat orange",
         [](int) {
             return Rgba{240, 150, 40, 200};
         },
         false},
        {"orange darkening down the rows",
         [](int row) {
             return Rgba{static_cast<uint8_t>(250 - 12 * row), 150, static_cast<uint8_t>(20 + 9 * row), 200};
         },
         true},
    };
    for (const auto& f : fills) {
        SCOPED_TRACE(f.name);
        auto atlas = std::make_shared<Engine::SpriteTexture>();
        atlas->Name = f.name;
        atlas->Width = kSide;
        atlas->Height = kSide;
        atlas->Pixels.assign(kSide * kSide * 4, 0);
        for (int y = 2; y < 14; ++y) {
            for (int x = 2; x < 14; ++x) {
                const bool edge = x == 2 || y == 2 || x == 13 || y == 13;
                const Rgba c = edge ? Rgba{30, 30, 30, 255} : f.fill(y);
                std::copy(c.begin(), c.end(), atlas->Pixels.begin() + (y * kSide + x) * 4);
            }
        }
        Engine::Sprite panel;
        panel.Name = "panel";
        panel.Texture = atlas;
        panel.Rect = {2, 2, 12, 12};
        panel.Border = {3, 3, 3, 3};
        panel.Flat = Engine::FindSpriteFlatArea(atlas->Pixels, kSide, kSide, panel.Rect, panel.Border);
        ASSERT_TRUE(panel.Flat.has_value());
        EXPECT_EQ(panel.Flat->change != glm::vec4(0.0f), f.blended);
        Engine::UI::Image* image =
            AddImage(Root(), "panel", 20, 10, 120, 70, {1.0f, 0.9f, 0.8f, 0.7f}, &panel);
        image->SetType(Engine::UI::Image::Type::Sliced);

        const Engine::Image drawn = Render();
        panel.Flat.reset();
        const Engine::Image sampled = Render();
        image->GetGameObject()->SetActive(false);
        float largest = 0.0f;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color a = At(drawn, x, y), b = At(sampled, x, y);
                largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        }
        // Only the rounding of the atlas's premultiplied texels may tell them apart.
        EXPECT_LE(largest, 2.0f / 255.0f);
        if (!f.blended) {
            // The middle is the fill, tinted and blended over the blue background.
            const float alpha = 200.0f / 255.0f * 0.7f;
            ExpectColour(drawn, 80, 45,
                         {240.0f / 255.0f * alpha, 150.0f / 255.0f * 0.9f * alpha,
                          40.0f / 255.0f * 0.8f * alpha + (1.0f - alpha)});
        }
    }
}

TEST_F(GlCanvasRenderingTest, AFrameNoCameraDrewIsClearedBeforeTheInterface) {
    // Leaves garbage in the target first: a frame with the camera.
    Render();
    cameraObject->SetActive(false);
    AddImage(Root(), "red", 60, 30, 40, 30, {1, 0, 0, 1});
    const Engine::Image image = Render();
    EXPECT_EQ(renderer->Stats().cameras, 0);
    ExpectColour(image, 80, 45, {1, 0, 0});
    ExpectColour(image, 10, 10, {0, 0, 0});
}

}  // namespace

// Quads of one batch are drawn a texture at a time where that cannot change a pixel. The oracle is the
// same interface drawn one quad at a time in the built order: each quad sits under a mask of its own
// (clip rectangles a hundredth of a pixel apart, all rounding to the whole target), so every batch
// holds one quad and nothing can be drawn out of turn.
class CanvasRunOrderTest : public GlCanvasRenderingTest {
protected:
    struct Piece {
        float x, y, w, h;
        glm::vec4 colour;
        // Null: plain colour; else one of the atlases; text when label is set.
        const Engine::Sprite* sprite = nullptr;
        const char* label = nullptr;
    };

    void Add(Engine::Transform* parent, const Piece& piece) {
        if (piece.label != nullptr) {
            auto* text = Box(parent, "label", piece.x, piece.y, piece.w, piece.h)
                             ->GetGameObject()
                             ->AddComponent<Engine::UI::Text>();
            text->SetText(piece.label);
            text->SetFontSize(piece.h * 0.8f);
            text->SetColour(piece.colour);
        } else {
            AddImage(parent, "piece", piece.x, piece.y, piece.w, piece.h, piece.colour, piece.sprite);
        }
    }

    // Draws pieces both ways and expects the same picture; returns the draw calls of the merged way.
    int ExpectSameAsOneByOne(const std::vector<Piece>& pieces) {
        GameObject* merged = GameObject::Create("merged", Root());
        merged->AddComponent<Engine::UI::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        merged->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({0, 0});
        for (const Piece& piece : pieces) {
            Add(merged->GetTransform(), piece);
        }
        const Engine::Image together = Render();
        const int draws = renderer->Stats().uiDrawCalls;
        EXPECT_EQ(renderer->Stats().uiBatches, 1);
        merged->SetActive(false);

        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const float grow = 0.01f * static_cast<float>(i + 1);
            auto* mask = Box(Root(), "alone", -grow, -grow, kWidth + 2 * grow, kHeight + 2 * grow);
            mask->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
            Piece moved = pieces[i];
            moved.x += grow;
            moved.y += grow;
            Add(mask->GetTransform(), moved);
        }
        const Engine::Image alone = Render();
        EXPECT_EQ(renderer->Stats().uiBatches, static_cast<int>(pieces.size()));
        EXPECT_TRUE(together.Pixels() == alone.Pixels()) << "merged runs changed the picture";
        return draws;
    }
};

TEST_F(CanvasRunOrderTest, RowsOfIconsAndLabelsDrawInOneCallATextureAndLookTheSame) {
    const auto atlas = FourColours();
    const Engine::Sprite red = TexelSprite(atlas, 0, 0);
    std::vector<Piece> pieces;
    for (int row = 0; row < 6; ++row) {
        const float y = 4.0f + 14.0f * static_cast<float>(row);
        pieces.push_back({4, y, 10, 10, {1, 1, 1, 1}, &red});
        pieces.push_back({18, y, 80, 12, {1, 1, 0.6f, 1}, nullptr, "Row"});
    }
    // Twelve runs as built; the icons together and the labels together.
    EXPECT_EQ(ExpectSameAsOneByOne(pieces), 2);
}

TEST_F(CanvasRunOrderTest, OverlappingTranslucentQuadsKeepTheirOrder) {
    // Three atlases, plain colour and text, half transparent, strewn so that some overlap and some do
    // not: wherever two overlap the later must stay on top, and a quad may not jump a run it overlaps
    // to reach an earlier one of its own texture.
    const auto redAtlas = SolidAtlas("red", 255, 0, 0);
    const auto greenAtlas = SolidAtlas("green", 0, 255, 0);
    const auto fourAtlas = FourColours();
    const Engine::Sprite red = TexelSprite(redAtlas, 0, 0);
    const Engine::Sprite green = TexelSprite(greenAtlas, 0, 0);
    const Engine::Sprite white = TexelSprite(fourAtlas, 1, 1);
    const Engine::Sprite* sprites[] = {&red, &green, &white, nullptr};
    std::vector<Piece> pieces;
    uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < 40; ++i) {
        const float w = 6 + next(20), h = 6 + next(14);
        const glm::vec4 colour(0.3f + 0.1f * next(7), 0.3f + 0.1f * next(7), 0.3f + 0.1f * next(7), 0.55f);
        if (i % 7 == 3) {
            pieces.push_back({next(120), next(70), 36, 12, colour, nullptr, "Ab"});
        } else {
            pieces.push_back({next(150), next(80), w, h, colour, sprites[i % 4]});
        }
    }
    // The same quad stacked on itself through two other textures: nothing may move past anything.
    pieces.push_back({60, 30, 20, 20, {1, 1, 1, 0.5f}, &red});
    pieces.push_back({62, 32, 20, 20, {1, 1, 1, 0.5f}, &green});
    pieces.push_back({64, 34, 20, 20, {1, 1, 1, 0.5f}, nullptr});
    pieces.push_back({66, 36, 20, 20, {1, 1, 1, 0.5f}, &red});
    const int draws = ExpectSameAsOneByOne(pieces);
    EXPECT_GT(draws, 3);
}

TEST_F(CanvasRunOrderTest, PiecesTouchingBetweenPixelCentresJoinOneRunAndOnCentresDoNot) {
    // A panel as its pieces are drawn: a left edge, a plain middle and a right edge touching it. On a
    // whole pixel the shared edges run between pixel centres, so the right edge may join the left
    // one's run; half a pixel over they run through centres, and it keeps its turn.
    const auto atlas = FourColours();
    const Engine::Sprite white = TexelSprite(atlas, 1, 1);
    const struct {
        float offset;
        int draws;
    } cases[] = {{0.0f, 2}, {0.5f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        const float x = 10.0f + c.offset;
        const std::vector<Piece> pieces = {
            {x, 20, 4, 30, {1, 0.5f, 0.5f, 0.7f}, &white},
            {x + 4, 20, 46, 30, {0.5f, 1, 0.5f, 0.6f}},
            {x + 50, 20, 4, 30, {1, 0.5f, 0.5f, 0.7f}, &white},
        };
        EXPECT_EQ(ExpectSameAsOneByOne(pieces), c.draws);
        for (int i = 0; i < Root()->ChildCount(); ++i) {
            Root()->GetChild(i)->GetGameObject()->SetActive(false);
        }
    }
}
