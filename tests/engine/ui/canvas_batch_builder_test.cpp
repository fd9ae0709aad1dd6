/*
 * Builds small UI scenes out of boxes, images, labels, masks and groups, and checks the vertices
 * and batches that a CanvasBatchBuilder makes of them. A test adds components to the scene, calls
 * Build(), then reads Vertices() and Batches(), which hold the result of the latest build. Four
 * consecutive vertices make one quad; for an upright rectangle they run bottom left, top left, top
 * right, bottom right, with y growing upwards. Summaries() and QuadColours() build before they
 * read, while QuadCorners() reads what the last build left.
 */
#include "engine/ui/canvas_batch_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "font_fixture.h"
#include "support/allocation_counter.h"
#include "ui_fixture.h"

using Engine::Rect;
using Engine::UI::CanvasBatchBuilder;
using Engine::UI::Image;
using Engine::UI::Text;
using Engine::UI::TextAnchor;
using Engine::UI::UiBatch;
using Engine::UI::UiTextureKind;

namespace {

// The nine-slice test divides texel positions by a literal 64 to get UVs, so the two numbers have
// to change together.
constexpr int kAtlasSide = 64;

// Each call makes a new texture, and its address is what a batch slot is later compared by. Two
// atlases with the same name would still count as two textures.
std::shared_ptr<Engine::SpriteTexture> MakeAtlas(const char* name) {
    auto texture = std::make_shared<Engine::SpriteTexture>();
    texture->Name = name;
    texture->Width = kAtlasSide;
    texture->Height = kAtlasSide;
    texture->Pixels.assign(kAtlasSide * kAtlasSide * 4, 255);
    return texture;
}

// The sprite shares ownership of its texture, so an atlas made in the call itself lives as long as
// the sprite does. The rectangle is in texels with y counted from the top of the atlas downwards.
Engine::Sprite MakeSprite(std::shared_ptr<Engine::SpriteTexture> texture, Engine::SpriteRect rect,
                          Engine::SpriteBorder border = {}) {
    Engine::Sprite sprite;
    sprite.Name = "sprite";
    sprite.Texture = std::move(texture);
    sprite.Rect = rect;
    sprite.Border = border;
    return sprite;
}

// The bold face, baked once for the whole program like the regular one.
const Engine::UI::Font* ShippedBoldFont() {
    // An empty path leaves the pointer null for the rest of the run, because the static is
    // initialised once. Callers have to check for null before they use the font.
    static const std::unique_ptr<Engine::UI::Font> font = [] {
        const std::string path = ShippedFontPath(Engine::UI::DefaultFonts::kBoldFile);
        return path.empty() ? nullptr : Engine::UI::Font::LoadFile(path);
    }();
    return font.get();
}

// The parts of a batch that the tests compare, copied out of the builder so that they can be held
// against a literal table. A plain slot has a null key.
struct BatchSummary {
    // Each slot's texture key, in slot order.
    std::vector<const void*> textures;
    int quads;
    bool clipped;
    Rect clip;

    // The clip takes part in the comparison even when clipped is false, so an unclipped batch
    // equals its expectation only if its clip is left as an empty Rect.
    bool operator==(const BatchSummary&) const = default;
};

// Lets a failed comparison print readable batches instead of raw bytes; GoogleTest finds the
// operator because it sits in the same namespace as the type.
std::ostream& operator<<(std::ostream& out, const BatchSummary& b) {
    out << "{textures";
    for (const void* t : b.textures) {
        out << " " << t;
    }
    return out << ", " << b.quads << " quads, " << (b.clipped ? "clipped " : "unclipped ") << b.clip.x << ","
               << b.clip.y << " " << b.clip.width << "x" << b.clip.height << "}";
}

class CanvasBatchBuilderTest : public UiTest {
protected:
    // The position is the lower left corner, relative to the parent's. A null sprite gives a plain
    // coloured quad. The image refers to the caller's sprite and does not copy it, so the sprite
    // has to outlive the builds that draw it, and a later edit to it shows in the next build.
    Image* AddImage(Engine::Transform* parent, const std::string& name, float x, float y, float w, float h,
                    const Engine::Sprite* sprite = nullptr, glm::vec4 colour = glm::vec4(1.0f)) {
        auto* image = AddBox(parent, name, x, y, w, h)->GetGameObject()->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetColour(colour);
        return image;
    }
    // No font is chosen here, so a label has whatever the defaults give until a test calls
    // SetFontMetrics().
    Text* AddLabel(Engine::Transform* parent, const std::string& text, float x, float y, float w, float h,
                   float size) {
        auto* label = AddBox(parent, "label", x, y, w, h)->GetGameObject()->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(size);
        return label;
    }
    Engine::Transform* At(Image* image) { return image->GetTransform(); }

    std::vector<BatchSummary> Summaries() {
        builder.Build();
        std::vector<BatchSummary> out;
        for (const UiBatch& b : builder.Batches()) {
            // The reference is used up before the next emplace_back, which may move the vector's
            // elements and would leave it dangling.
            BatchSummary& summary = out.emplace_back(BatchSummary{{}, b.QuadCount(), b.clipped, b.clip});
            for (const Engine::UI::UiTextureSlot& slot : b.Slots()) {
                summary.textures.push_back(slot.TextureKey());
            }
        }
        return out;
    }
    // The colour of each quad in drawing order.
    std::vector<glm::vec4> QuadColours() {
        // Since this builds too, a test may read Batches() straight afterwards and see the same
        // scene.
        builder.Build();
        std::vector<glm::vec4> colours;
        // One step per quad, taking the first vertex's colour for the whole quad. A quad shaded
        // from corner to corner would show its first corner's colour, so the shading test reads
        // the vertices itself.
        for (std::size_t v = 0; v < builder.Vertices().size(); v += 4) {
            colours.push_back(builder.Vertices()[v].colour);
        }
        return colours;
    }
    // Does not build: the quad number has to be below the QuadCount() of the last build, or the
    // index runs past the vertices.
    std::array<glm::vec2, 4> QuadCorners(int quad) const {
        std::array<glm::vec2, 4> corners;
        for (int i = 0; i < 4; ++i) {
            corners[i] = builder.Vertices()[static_cast<std::size_t>(quad) * 4 + i].position;
        }
        return corners;
    }
    void ExpectCorners(int quad, const std::array<glm::vec2, 4>& expected) const {
        SCOPED_TRACE("quad " + std::to_string(quad));
        for (int i = 0; i < 4; ++i) {
            ExpectVec2Near(QuadCorners(quad)[i], expected[i]);
        }
    }

    DefaultFontsGuard fonts;
    CanvasBatchBuilder builder;
    std::shared_ptr<Engine::SpriteTexture> atlasA = MakeAtlas("A");
    std::shared_ptr<Engine::SpriteTexture> atlasB = MakeAtlas("B");
    // Members are initialised in the order they are declared, so the atlases have to stay above
    // the sprites that copy their pointers.
    Engine::Sprite spriteA = MakeSprite(atlasA, {0, 0, 64, 64});
    Engine::Sprite spriteB = MakeSprite(atlasB, {0, 0, 64, 64});
};

// Opaque colours that differ in red, so a quad can be traced back to its image. The tests compare
// them exactly, which works because both sides come from this same calculation.
glm::vec4 Shade(int i) {
    return {0.1f * static_cast<float>(i), 0.0f, 0.0f, 1.0f};
}

TEST_F(CanvasBatchBuilderTest, DrawsCanvasesBottomFirstAndTheHierarchyParentsFirst) {
    // Canvases: "low" under the fixture's canvas, "high" over it.
    auto* low = Engine::GameObject::Create("low")->AddComponent<Engine::UI::Canvas>();
    low->SetSortOrder(-1);
    auto* high = Engine::GameObject::Create("high")->AddComponent<Engine::UI::Canvas>();
    high->SetSortOrder(5);
    // The topmost image is added first and the lowest one second, so the expected order cannot
    // come from the order of creation.
    AddImage(high->GetTransform(), "on top", 0, 0, 10, 10, nullptr, Shade(7));
    AddImage(low->GetTransform(), "underneath", 0, 0, 10, 10, nullptr, Shade(1));

    Image* parent = AddImage(Root(), "parent", 0, 0, 100, 100, nullptr, Shade(2));
    Image* first = AddImage(At(parent), "first", 0, 0, 10, 10, nullptr, Shade(3));
    // A canvas nested in the first child draws as part of it.
    auto* nested =
        AddBox(At(first), "nested", 0, 0, 10, 10)->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    // Sorted by itself, 100 would put this canvas above "high" with its 5. The expected list has
    // Shade(4) straight after its parent's Shade(3), so a nested canvas's order is not compared
    // with the outer ones.
    nested->SetSortOrder(100);
    AddImage(nested->GetTransform(), "in nested", 0, 0, 5, 5, nullptr, Shade(4));
    Image* second = AddImage(At(parent), "second", 0, 0, 10, 10, nullptr, Shade(5));
    AddImage(At(second), "grandchild", 0, 0, 10, 10, nullptr, Shade(6));

    // "low" comes first, then the fixture's canvas depth first: parent 2, its child 3 with 4
    // inside, its child 5 with 6 inside. "high" ends the list.
    EXPECT_EQ(QuadColours(),
              (std::vector<glm::vec4>{Shade(1), Shade(2), Shade(3), Shade(4), Shade(5), Shade(6), Shade(7)}));
    // Moving a child last puts it (and what it holds) on top of its siblings.
    first->GetTransform()->SetAsLastSibling();
    // Shades 3 and 4 move together past 5 and 6, but stay below 7, since sibling order counts
    // within one canvas.
    EXPECT_EQ(QuadColours(),
              (std::vector<glm::vec4>{Shade(1), Shade(2), Shade(5), Shade(6), Shade(3), Shade(4), Shade(7)}));
    // All plain, all unclipped: one draw call.
    EXPECT_EQ(builder.Batches().size(), 1u);
}

TEST_F(CanvasBatchBuilderTest, SkipsInactiveObjectsDisabledGraphicsAndInvisibleOnes) {
    Image* hidden = AddImage(Root(), "hidden", 0, 0, 10, 10, nullptr, Shade(1));
    AddImage(At(hidden), "under hidden", 0, 0, 10, 10, nullptr, Shade(2));
    // Deactivating the object takes its child, Shade(2), out of the drawing with it.
    hidden->GetGameObject()->SetActive(false);
    Image* disabled = AddImage(Root(), "disabled", 0, 0, 10, 10, nullptr, Shade(3));
    AddImage(At(disabled), "under disabled", 0, 0, 10, 10, nullptr, Shade(4));
    // Unlike an inactive object, a disabled image hides itself alone: its child, Shade(4), is the
    // one quad the test expects.
    disabled->SetEnabled(false);
    // Alpha zero is enough to drop the quad, so it takes neither vertices nor a place in a batch.
    AddImage(Root(), "transparent", 0, 0, 10, 10, nullptr, {1, 1, 1, 0});
    auto* off = Engine::GameObject::Create("off canvas")->AddComponent<Engine::UI::Canvas>();
    AddImage(off->GetTransform(), "on a disabled canvas", 0, 0, 10, 10, nullptr, Shade(5));
    off->SetEnabled(false);

    EXPECT_EQ(QuadColours(), (std::vector<glm::vec4>{Shade(4)}));
}

// What one quad of a batching case draws: one of five atlases, plain colour, or a glyph of a font.
enum class Source { A, B, C, D, E, Plain, Regular, Bold };

// One step of a case, which has to come out as exactly one quad, because the checks use the quad
// number to look up its item.
struct BatchingItem {
    Source source;
    // 0: unclipped; 1 and 2: under masks of two different rectangles.
    int mask = 0;
};

// The slots are listed in slot order, not in order of use. The mask is an index into the same
// rectangles that the items use.
struct ExpectedBatch {
    std::vector<Source> slots;
    int quads;
    int mask = 0;
};

TEST_F(CanvasBatchBuilderTest, BatchesTakeUpToFourTexturesAndBreakOnlyWhenFullOrTheClipChanges) {
    const Engine::UI::Font* regular = ShippedFont();
    const Engine::UI::Font* bold = ShippedBoldFont();
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    using enum Source;
    // Each row gives items in drawing order, then the batches they should form. In the row where a
    // slot is freed, Plain takes slot 0 and A slot 1; Regular then turns slot 0 into the font's,
    // so B and C still fit into slots 2 and 3 and seven quads share one batch. In the clip row the
    // six items split 1, 3, 1, 1: the last A opens a batch of its own although A was drawn
    // unclipped at the start.
    const struct {
        const char* name;
        std::vector<BatchingItem> items;
        std::vector<ExpectedBatch> batches;
    } cases[] = {
        {"pictures and labels of both fonts alternate in one batch",
         {{A}, {Regular}, {A}, {Bold}, {A}, {Regular}},
         {{{A, Regular, Bold}, 6}}},
        {"a texture already in the batch takes no slot; a fifth opens the next batch",
         {{A}, {B}, {C}, {D}, {A}, {B}, {E}, {A}},
         {{{A, B, C, D}, 6}, {{E, A}, 2}}},
        {"a clip change breaks, the same clip again does not",
         {{A}, {A, 1}, {Regular, 1}, {A, 1}, {A, 2}, {A}},
         {{{A}, 1}, {{A, Regular}, 3, 1}, {{A}, 1, 2}, {{A}, 1}}},
        {"plain quads draw from a font in the batch",
         {{Regular}, {Plain}, {A}, {Plain}},
         {{{Regular, A}, 4}}},
        {"a plain slot becomes the font's when text follows, freeing a slot",
         {{Plain}, {A}, {Plain}, {Regular}, {B}, {C}, {Plain}},
         {{{Regular, A, B, C}, 7}}},
        {"without text plain quads share one white slot", {{A}, {Plain}, {B}, {Plain}}, {{{A, Plain, B}, 4}}},
        {"a plain quad needs a slot of its own in a batch full of pictures",
         {{A}, {B}, {C}, {D}, {Plain}, {Regular}},
         {{{A, B, C, D}, 4}, {{Regular}, 2}}},
        {"a full batch with a font in it still takes plain quads",
         {{A}, {B}, {C}, {Regular}, {Plain}},
         {{{A, B, C, Regular}, 5}}},
    };
    // These sprites hold the last owning pointers to their atlases, so they stay outside the loop,
    // where the images of each case can point at them.
    const Engine::Sprite spriteC = MakeSprite(MakeAtlas("C"), {0, 0, 64, 64});
    const Engine::Sprite spriteD = MakeSprite(MakeAtlas("D"), {0, 0, 64, 64});
    const Engine::Sprite spriteE = MakeSprite(MakeAtlas("E"), {0, 0, 64, 64});
    // Indexed by the value of Source, so A to E have to remain its first five members, in this
    // order.
    const Engine::Sprite* sprites[] = {&spriteA, &spriteB, &spriteC, &spriteD, &spriteE};
    // Turns a source into the pointer that a slot's TextureKey() should return: the font or
    // texture address, or null for plain colour.
    const auto key = [&](Source source) -> const void* {
        switch (source) {
            case Plain:
                return nullptr;
            case Regular:
                return regular;
            case Bold:
                return bold;
            default:
                return sprites[static_cast<int>(source)]->Texture.get();
        }
    };
    // Entry 0 stands for no mask and its rectangle is never used. The other two differ in height
    // alone and are both tall enough for the 30-unit labels, so changing the mask changes the clip
    // without hiding an item.
    const Rect maskRects[] = {{}, Rect(0, 0, 1000, 100), Rect(0, 0, 1000, 200)};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder starts at the root's origin, so the mask rectangles can be used both as
        // positions inside it and as the clips expected from the builder.
        auto* holder = AddBox(Root(), "holder", 0, 0, 1000, 200);
        std::vector<glm::vec4> colours;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const BatchingItem& item = c.items[i];
            // Distinct per item, and exact in binary because 32 is a power of two, so the order
            // check below can use plain equality.
            const glm::vec4 colour(static_cast<float>(i + 1) / 32.0f, 0.5f, 0.25f, 1.0f);
            colours.push_back(colour);
            Engine::Transform* parent = holder->GetTransform();
            if (item.mask != 0) {
                const Rect& r = maskRects[item.mask];
                // Every masked item gets a mask object of its own. Two items with mask 1 therefore
                // sit under different objects with equal rectangles, and the row that expects them
                // in one batch shows that the clip's value decides, not which mask it came from.
                parent = AddBox(parent, "mask", r.x, r.y, r.width, r.height)->GetTransform();
                parent->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
            }
            const float x = 20.0f * static_cast<float>(i);
            if (item.source == Regular || item.source == Bold) {
                // A single letter makes a single quad, which keeps items and quads numbered alike.
                Text* label = AddLabel(parent, "a", x, 0, 18, 30, 20);
                label->SetFontMetrics(item.source == Regular ? regular : bold);
                label->SetColour(colour);
            } else if (item.mask != 0) {
                // On the mask itself: a mask clips its own graphic too.
                auto* image = parent->GetGameObject()->AddComponent<Image>();
                image->SetSprite(item.source == Plain ? nullptr : sprites[static_cast<int>(item.source)]);
                image->SetColour(colour);
            } else {
                AddImage(parent, "image", x, 0, 10, 10,
                         item.source == Plain ? nullptr : sprites[static_cast<int>(item.source)], colour);
            }
        }
        std::vector<BatchSummary> expected;
        for (const ExpectedBatch& b : c.batches) {
            // An unclipped batch gets an empty Rect, because the comparison looks at the clip in
            // either case.
            BatchSummary& summary = expected.emplace_back(
                BatchSummary{{}, b.quads, b.mask != 0, b.mask != 0 ? maskRects[b.mask] : Rect()});
            for (Source s : b.slots) {
                summary.textures.push_back(key(s));
            }
        }

        // Nothing is reordered to batch better.
        EXPECT_EQ(QuadColours(), colours);
        EXPECT_EQ(Summaries(), expected);
        // The batches tile the quads in order, and each quad's vertices name the slot of its texture.
        int quad = 0;
        // The counter runs on across the batches while q restarts at each batch's first quad, so a
        // gap or an overlap between batches shows up as a difference between the two.
        for (const UiBatch& batch : builder.Batches()) {
            EXPECT_EQ(batch.FirstQuad(), quad);
            for (int q = batch.FirstQuad(); q < batch.FirstQuad() + batch.QuadCount(); ++q, ++quad) {
                SCOPED_TRACE("quad " + std::to_string(q));
                const Source source = c.items[static_cast<std::size_t>(q)].source;
                for (int v = 0; v < 4; ++v) {
                    const Engine::UI::UiVertex& vertex =
                        builder.Vertices()[static_cast<std::size_t>(q) * 4 + v];
                    // Has to stop the test on failure, since the next line indexes the batch's
                    // slots with this number.
                    ASSERT_LT(vertex.slot, static_cast<uint32_t>(batch.slotCount));
                    const Engine::UI::UiTextureSlot& slot = batch.slots[vertex.slot];
                    if (source != Plain) {
                        EXPECT_EQ(slot.TextureKey(), key(source));
                    } else if (slot.kind == UiTextureKind::Font) {
                        // A plain quad in a font's slot has to sample the font's white texel at
                        // all four corners, so that its own colour comes through unchanged.
                        ExpectVec2Near(vertex.uv, slot.font->WhiteUv());
                    } else {
                        EXPECT_EQ(slot.kind, UiTextureKind::Plain);
                    }
                }
            }
        }
        // The batches could follow on from one another and still end early; this checks that they
        // reach the last quad.
        EXPECT_EQ(quad, builder.QuadCount());
        // The holder is destroyed and a frame run so that the next case starts from an empty root.
        // Otherwise these quads would be counted in its batches as well.
        Engine::Object::Destroy(holder->GetGameObject());
        Frame();
    }
}

TEST_F(CanvasBatchBuilderTest, InteractionGroupsFadeImagesAndText) {
    Image* outer = AddImage(Root(), "outer", 0, 0, 100, 100, nullptr, {1, 1, 1, 0.8f});
    outer->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = AddBox(At(outer), "inner", 0, 0, 100, 100);
    inner->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
    // The tag replaces the label's green with red and brings an alpha of its own, hex 80, which is
    // 128 of 255.
    Text* label = AddLabel(inner->GetTransform(), "a<color=#FF000080>b</color>", 0, 0, 100, 30, 20);
    label->SetColour({0, 1, 0, 1});

    const std::vector<glm::vec4> colours = QuadColours();
    // One quad for the outer image and one for each letter; the inner box has no graphic and adds
    // nothing.
    ASSERT_EQ(colours.size(), 3u);
    // The image's own 0.8 times the group's 0.5. The letters below lie under both groups: "a" gets
    // 1 x 0.5 x 0.5 = 0.25, and "b" multiplies that by its tag's 128/255, about 0.125.
    EXPECT_EQ(colours[0], glm::vec4(1, 1, 1, 0.4f));
    EXPECT_EQ(colours[1], glm::vec4(0, 1, 0, 0.25f));
    EXPECT_NEAR(colours[2].a, 0.25f * 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(glm::vec3(colours[2]), glm::vec3(1, 0, 0));

    // A group faded out draws nothing at all.
    outer->GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(QuadColours().empty());
}

TEST_F(CanvasBatchBuilderTest, DrawnAlphaIsTheGroupsAlphaAsHitTestingSeesIt) {
    // Three nested groups; the drawing must agree with DrawColour(), the groups' own rule, whichever of
    // them ignores its parents or is switched off.
    const struct {
        const char* name;
        bool middleIgnoresParents;
        bool middleEnabled;
        bool innerIgnoresParents;
        float expected;
    } cases[] = {
        {"all count", false, true, false, 0.5f * 0.5f * 0.5f},
        {"middle ignores the outer group", true, true, false, 0.5f * 0.5f},
        {"inner ignores both", false, true, true, 0.5f},
        {"middle switched off", false, false, false, 0.5f * 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* outer = AddBox(Root(), "outer", 0, 0, 100, 100);
        outer->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
        auto* middle = AddBox(outer->GetTransform(), "middle", 0, 0, 100, 100);
        auto* middleGroup = middle->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
        middleGroup->SetAlpha(0.5f);
        middleGroup->SetIgnoreParentGroups(c.middleIgnoresParents);
        middleGroup->SetEnabled(c.middleEnabled);
        auto* inner = AddBox(middle->GetTransform(), "inner", 0, 0, 100, 100);
        auto* innerGroup = inner->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
        innerGroup->SetAlpha(0.5f);
        innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
        Image* image = AddImage(inner->GetTransform(), "image", 0, 0, 50, 50);

        const std::vector<glm::vec4> colours = QuadColours();
        ASSERT_EQ(colours.size(), 1u);
        // The image is opaque white, so its drawn alpha is the product of the groups alone. The
        // literal guards against the builder and DrawColour() being wrong in the same way.
        EXPECT_FLOAT_EQ(colours[0].a, c.expected);
        EXPECT_FLOAT_EQ(colours[0].a, image->DrawColour().a);
        Engine::Object::Destroy(outer->GetGameObject());
        Frame();
    }
}

TEST_F(CanvasBatchBuilderTest, NineSlicedImagesKeepTheirCornersAndSampleTheRightTexels) {
    // A 30 x 30 picture at (8, 16) of the 64 x 64 atlas with 10-pixel borders, in 200 x 100 at (100, 200).
    const Engine::Sprite panel = MakeSprite(atlasA, {8, 16, 30, 30}, {10, 10, 10, 10});
    AddImage(Root(), "panel", 100, 200, 200, 100, &panel)->SetType(Image::Type::Sliced);
    builder.Build();
    // Three columns by three rows. Quads 0, 4 and 8 are the lower left corner, the middle and the
    // upper right corner.
    ASSERT_EQ(builder.QuadCount(), 9);
    // The corner stays 10 x 10 although the picture is stretched from 30 x 30 to 200 x 100. The
    // middle takes up the rest, 180 x 80, from (110, 210) to (290, 290).
    ExpectCorners(0, {glm::vec2(100, 200), glm::vec2(100, 210), glm::vec2(110, 210), glm::vec2(110, 200)});
    ExpectCorners(4, {glm::vec2(110, 210), glm::vec2(110, 290), glm::vec2(290, 290), glm::vec2(290, 210)});
    ExpectCorners(8, {glm::vec2(290, 290), glm::vec2(290, 300), glm::vec2(300, 300), glm::vec2(300, 290)});
    // Texel rows count downwards while positions count upwards, so the lower left corner piece
    // starts at row 16 + 30 = 46 and its top lies at row 36. In UVs its first vertex is (8/64,
    // 46/64) = (0.125, 0.71875).
    const struct {
        int quad;
        glm::vec2 bottomLeft;
        glm::vec2 topRight;
    } texels[] = {
        // The picture's bottom rows are the atlas rows furthest down.
        {0, {8, 46}, {18, 36}},
        {4, {18, 36}, {28, 26}},
        {8, {28, 26}, {38, 16}},
    };
    for (const auto& t : texels) {
        SCOPED_TRACE(t.quad);
        const auto& v = builder.Vertices();
        // Vertex 0 is the quad's bottom left and vertex 2 its top right, which together fix the
        // sampled rectangle.
        ExpectVec2Near(v[static_cast<std::size_t>(t.quad) * 4].uv, t.bottomLeft / 64.0f);
        ExpectVec2Near(v[static_cast<std::size_t>(t.quad) * 4 + 2].uv, t.topRight / 64.0f);
    }
}

TEST_F(CanvasBatchBuilderTest, PiecesInsideTheSpritesFlatAreaDrawAsPlainColour) {
    // The 30 x 30 panel at (8, 16) with 10-pixel borders, its middle (18, 26) to (28, 36) one colour.
    Engine::Sprite panel = MakeSprite(atlasA, {8, 16, 30, 30}, {10, 10, 10, 10});
    const glm::vec4 fill(0.5f, 0.25f, 1.0f, 0.8f);
    // The flat area is given as two texel corners in the atlas, not relative to the sprite, and
    // here it covers exactly what piece 4 samples.
    panel.Flat = Engine::SpriteFlatArea{{18, 26}, {28, 36}, fill};
    const glm::vec4 tint(1.0f, 1.0f, 0.5f, 0.5f);
    Image* image = AddImage(Root(), "panel", 100, 200, 200, 100, &panel, tint);
    // Looks the slot up in the last batch, which is right as long as the whole picture fits into
    // one batch, as it does here with one atlas and plain colour.
    const auto kindOf = [this](int quad) {
        const std::size_t v = static_cast<std::size_t>(quad) * 4;
        const UiBatch& batch = builder.Batches().back();
        return batch.slots[builder.Vertices()[v].slot].kind;
    };

    image->SetType(Image::Type::Sliced);
    builder.Build();
    ASSERT_EQ(builder.QuadCount(), 9);
    for (int q = 0; q < 9; ++q) {
        SCOPED_TRACE("piece " + std::to_string(q));
        const bool middle = q == 4;
        EXPECT_EQ(kindOf(q), middle ? UiTextureKind::Plain : UiTextureKind::Sprite);
        // A piece drawn plain has no texels to supply the fill, so the fill has to be multiplied
        // into its vertex colour: (1, 1, 0.5, 0.5) x (0.5, 0.25, 1, 0.8) = (0.5, 0.25, 0.5, 0.4).
        // The sampled pieces carry the tint alone.
        ExpectVec4Near(builder.Vertices()[static_cast<std::size_t>(q) * 4].colour,
                       middle ? tint * fill : tint);
    }
    // In place as before.
    ExpectCorners(4, {glm::vec2(110, 210), glm::vec2(110, 290), glm::vec2(290, 290), glm::vec2(290, 210)});

    // A fill that darkens down the picture: the middle's bottom corners (the atlas's lower rows) take
    // the bottom colour, its top corners the top one.
    const glm::vec4 darker(-0.4f, -0.2f, -0.5f, 0.0f);
    // The sprite is edited in place and no setter on the image is called, so the build has to read
    // the flat area afresh.
    panel.Flat->change = darker;
    builder.Build();
    ASSERT_EQ(builder.QuadCount(), 9);
    EXPECT_EQ(kindOf(4), UiTextureKind::Plain);
    // In vertex order, so the two bottom corners are the first and the last. There the fill
    // becomes (0.1, 0.05, 0.5, 0.8) and, after the tint, (0.1, 0.05, 0.25, 0.4).
    const glm::vec4 cornerColours[] = {tint * (fill + darker), tint * fill, tint * fill,
                                       tint * (fill + darker)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        // Vertex 16 is the first one of quad 4, the middle piece.
        ExpectVec4Near(builder.Vertices()[16 + static_cast<std::size_t>(i)].colour, cornerColours[i]);
    }
    panel.Flat->change = glm::vec4(0.0f);

    // Drawn whole, the picture reaches past the flat middle: sampled.
    image->SetType(Image::Type::Simple);
    builder.Build();
    ASSERT_EQ(builder.QuadCount(), 1);
    EXPECT_EQ(kindOf(0), UiTextureKind::Sprite);

    // A bar filled over a picture that is flat all over; a flat clear middle draws nothing.
    panel.Flat = Engine::SpriteFlatArea{{8, 16}, {38, 46}, fill};
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.3f);
    builder.Build();
    ASSERT_EQ(builder.QuadCount(), 1);
    EXPECT_EQ(kindOf(0), UiTextureKind::Plain);
    ExpectVec4Near(builder.Vertices()[0].colour, tint * fill);
    panel.Flat = Engine::SpriteFlatArea{{18, 26}, {28, 36}, glm::vec4(0.0f)};
    image->SetType(Image::Type::Sliced);
    builder.Build();
    // Nine pieces less the middle one, whose fill has alpha zero.
    EXPECT_EQ(builder.QuadCount(), 8);
}

TEST_F(CanvasBatchBuilderTest, FilledImagesDrawTheFilledPartOnly) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        bool fromEnd;
        bool clockwise;
        float amount;
        // Compared by position and in order, including which corner a quad starts from. An empty
        // list means that nothing may be drawn.
        std::vector<std::array<glm::vec2, 4>> quads;
    };
    // 200 x 100 at (100, 200): centre (200, 250).
    const glm::vec2 c(200, 250), top(200, 300), right(300, 250), bottom(200, 200), left(100, 250);
    const glm::vec2 topRight(300, 300), bottomRight(300, 200), topLeft(100, 300);
    // Straight fills cut the rectangle: a quarter of 200 ends at x = 150, and 40% of 100 from the
    // top ends at y = 260. Radial ones start at the top and measure the angle as if the picture
    // were square, then stretch it. A tenth is 36 degrees, whose tangent 0.72654 times the half
    // width 100 gives x = 272.654; an eighth therefore lands exactly in the corner. A piece that
    // needs just three corners repeats its last one to stay a quad.
    const Case cases[] = {
        {"left quarter",
         Image::FillMethod::Horizontal,
         false,
         true,
         0.25f,
         {{glm::vec2(100, 200), glm::vec2(100, 300), glm::vec2(150, 300), glm::vec2(150, 200)}}},
        {"top 40%",
         Image::FillMethod::Vertical,
         true,
         true,
         0.4f,
         {{glm::vec2(100, 260), glm::vec2(100, 300), glm::vec2(300, 300), glm::vec2(300, 260)}}},
        {"empty", Image::FillMethod::Horizontal, false, true, 0.0f, {}},
        {"radial empty", Image::FillMethod::Radial360, false, true, 0.0f, {}},
        {"radial eighth", Image::FillMethod::Radial360, false, true, 0.125f, {{c, top, topRight, topRight}}},
        {"radial tenth",
         Image::FillMethod::Radial360,
         false,
         true,
         0.1f,
         {{c, top, glm::vec2(272.654f, 300), glm::vec2(272.654f, 300)}}},
        {"radial quarter", Image::FillMethod::Radial360, false, true, 0.25f, {{c, top, topRight, right}}},
        {"radial three eighths",
         Image::FillMethod::Radial360,
         false,
         true,
         0.375f,
         {{c, top, topRight, right}, {c, right, bottomRight, bottomRight}}},
        {"radial quarter anticlockwise",
         Image::FillMethod::Radial360,
         false,
         false,
         0.25f,
         {{c, top, topLeft, left}}},
        {"radial full",
         Image::FillMethod::Radial360,
         false,
         true,
         1.0f,
         {{c, top, topRight, right},
          {c, right, bottomRight, bottom},
          {c, bottom, glm::vec2(100, 200), left},
          {c, left, topLeft, top}}},
    };
    // One image serves all the cases. Each case sets all four fill properties, so nothing is
    // carried over from the one before.
    Image* image = AddImage(Root(), "bar", 100, 200, 200, 100, &spriteA);
    image->SetType(Image::Type::Filled);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        image->SetFillMethod(k.method);
        image->SetFillFromEnd(k.fromEnd);
        image->SetFillClockwise(k.clockwise);
        image->SetFillAmount(k.amount);
        builder.Build();
        ASSERT_EQ(builder.QuadCount(), static_cast<int>(k.quads.size()));
        for (std::size_t q = 0; q < k.quads.size(); ++q) {
            ExpectCorners(static_cast<int>(q), k.quads[q]);
        }
    }
    // The sweep samples the picture where it covers it: the centre and the top edge's middle.
    image->SetFillAmount(0.25f);
    image->SetFillMethod(Image::FillMethod::Radial360);
    builder.Build();
    // The sprite covers the entire atlas, so its centre is at (0.5, 0.5). V grows downwards, which
    // puts the middle of the top edge at 0.
    ExpectVec2Near(builder.Vertices()[0].uv, {0.5f, 0.5f});
    ExpectVec2Near(builder.Vertices()[1].uv, {0.5f, 0.0f});
}

TEST_F(CanvasBatchBuilderTest, MasksClipWhatIsUnderThemAndNestedMasksIntersect) {
    auto* outer = AddBox(Root(), "outer mask", 100, 100, 400, 300);
    outer->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    AddImage(outer->GetTransform(), "inside outer", 0, 0, 50, 50);
    // In root coordinates this reaches from (400, 50) to (800, 250) and the outer mask from (100,
    // 100) to (500, 400). Their overlap starts at (400, 100) and measures 100 x 150, the second
    // clip expected below.
    auto* inner = AddBox(outer->GetTransform(), "inner mask", 300, -50, 400, 200);
    inner->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    AddImage(inner->GetTransform(), "inside both", 0, 0, 400, 200, nullptr, Shade(2));
    // Ends at x = -50, left of the outer mask's edge at 100, so no quad is made for it at all.
    AddImage(outer->GetTransform(), "wholly outside", -200, 0, 50, 50, nullptr, Shade(3));
    // A mask that lies outside the outer one shows nothing, even of children reaching back in.
    auto* closed = AddBox(outer->GetTransform(), "closed mask", -300, 0, 100, 100);
    closed->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    // It spans x from -200 to 300 and so does cross the outer mask; it is its own mask, ending at
    // -100, that leaves no overlap.
    AddImage(closed->GetTransform(), "under a closed mask", 0, 0, 500, 100, nullptr, Shade(4));
    auto* off = AddBox(Root(), "disabled mask", 0, 500, 10, 10);
    off->GetGameObject()->AddComponent<Engine::UI::RectMask2D>()->SetEnabled(false);
    // Far larger than its 10 x 10 parent, yet expected without a clip, because a disabled mask
    // does not count.
    AddImage(off->GetTransform(), "under a disabled mask", 0, 0, 100, 100, nullptr, Shade(5));

    // All three quads are plain, so it is the change of clip alone that separates them.
    EXPECT_EQ(Summaries(), (std::vector<BatchSummary>{
                               {{nullptr}, 1, true, Rect(100, 100, 400, 300)},
                               {{nullptr}, 1, true, Rect(400, 100, 100, 150)},
                               {{nullptr}, 1, false, {}},
                           }));
    // Vertex 8 begins the third quad, which shows that the last batch holds the image under the
    // disabled mask and not Shade(3) or Shade(4).
    EXPECT_EQ(builder.Vertices()[8].colour, Shade(5));
}

TEST_F(CanvasBatchBuilderTest, GlyphsSitOnTheAlignedBaselineInTheirRunColours) {
    const Engine::UI::Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    Text* label = AddLabel(Root(), "Hi <color=#FF0000>there</color>", 100, 200, 600, 50, 40);
    label->SetFontMetrics(font);
    builder.Build();
    // Seven visible characters; the space draws nothing.
    ASSERT_EQ(builder.QuadCount(), 7);
    const std::vector<glm::vec4> colours = QuadColours();
    // Quad 1 is the "i" in the label's own white. The space takes no number, so quad 2 is the "t"
    // that opens the red run.
    EXPECT_EQ(colours[1], glm::vec4(1));
    EXPECT_EQ(colours[2], glm::vec4(1, 0, 0, 1));
    // Upper left: 'H' starts at the left edge (plus its bearing) on the first baseline, to a pixel.
    const float baseline = 250 - font->Baseline(40);
    const auto h = QuadCorners(0);
    EXPECT_NEAR(h[0].x, 100 + font->Glyph(U'H').left * 40, 1.0f);
    EXPECT_NEAR(h[0].y, baseline, 1.0f);
    EXPECT_NEAR(h[1].y, baseline + font->Glyph(U'H').top * 40, 1.0f);
    // Line starts land on whole pixels.
    EXPECT_NEAR(h[0].y - font->Glyph(U'H').bottom * 40, std::round(baseline), 1e-3f);

    // Lower right: the last glyph ends at the right edge (less its side bearing), on the block's baseline.
    label->SetAlignment(TextAnchor::LowerRight);
    builder.Build();
    const auto e = QuadCorners(6);
    const Engine::UI::FontGlyph& glyph = font->Glyph(U'e');
    // The text ends at the box's right edge, 100 + 600. The glyph's visible edge falls short of it
    // by the space between its right side and its advance.
    EXPECT_NEAR(e[2].x, 700 - (glyph.advance - glyph.right) * 40, 1.0f);
    // The single line is a block of one line height standing on the box's bottom at 200, so its
    // baseline lies the font's baseline distance below the block's top.
    EXPECT_NEAR(e[0].y, 200 + font->LineHeight(40) - font->Baseline(40) + glyph.bottom * 40, 1.0f);
}

TEST_F(CanvasBatchBuilderTest, WithoutAFontLabelsDrawAPlainBoxPerCharacter) {
    // No default font is loaded: fixed advances of 10 at size 20, the baseline 19.2 below the top.
    AddLabel(Root(), "ab c", 100, 200, 200, 24, 20);
    // The space moves the next character on but draws no box, so four characters make three quads.
    EXPECT_EQ(Summaries(), (std::vector<BatchSummary>{{{nullptr}, 3, false, {}}}));
    // The top is at 224, so the baseline falls at 204.8 and is rounded to 205. The box stands 14
    // high on it and keeps 1 unit clear on both sides of its advance of 10. The "c" is the fourth
    // character, so it starts at 100 + 3 x 10 and its box at 131.
    ExpectCorners(0, {glm::vec2(101, 205), glm::vec2(101, 219), glm::vec2(109, 219), glm::vec2(109, 205)});
    ExpectCorners(2, {glm::vec2(131, 205), glm::vec2(131, 219), glm::vec2(139, 219), glm::vec2(139, 205)});
}

TEST_F(CanvasBatchBuilderTest, ASteadyFrameDoesNotAllocate) {
    const Engine::UI::Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    const Engine::Sprite panel = MakeSprite(atlasA, {8, 16, 30, 30}, {10, 10, 10, 10});
    // Each row brings a sliced panel, a mask, a radial fill that differs from row to row and a
    // wrapped rich-text label, so the measured build passes through the paths that need working
    // storage.
    for (int i = 0; i < 20; ++i) {
        Image* row = AddImage(Root(), "row", 10, 40.0f * i, 300, 36, &panel);
        row->SetType(Image::Type::Sliced);
        row->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
        Image* timer = AddImage(At(row), "timer", 250, 2, 32, 32, &spriteB);
        timer->SetType(Image::Type::Filled);
        timer->SetFillMethod(Image::FillMethod::Radial360);
        timer->SetFillAmount(0.05f * i);
        Text* label = AddLabel(At(row), "Wagon <color=#FFD54A>" + std::to_string(i) + "</color> goes on", 10,
                               0, 230, 36, 24);
        label->SetFontMetrics(font);
        label->SetWrap(true);
        label->SetAlignment(TextAnchor::MiddleLeft);
    }
    // Both builds come before the counter exists, so the storage they set up for reuse is not
    // counted.
    builder.Build();
    builder.Build();
    AllocationCounter counter;
    builder.Build();
    EXPECT_EQ(counter.Count(), 0u);
    // Keeps the test from passing on an empty scene. The panels alone give at most 20 x 9 = 180
    // quads, so timers or labels have to be drawn as well.
    EXPECT_GT(builder.QuadCount(), 20 * 10);
}

}  // namespace

// Everything a player can see change must show in the very next build: a table of changes, made one
// after another to one drawn panel as a game's frames would make them, each checked against the
// build before it (something differs) and against a builder that never drew before (nothing stale).
TEST_F(CanvasBatchBuilderTest, EveryVisibleChangeShowsInTheNextBuild) {
    // Anchored in the middle of its parent, the panel moves when the screen size changes, which
    // the last row of the table needs in order to show a difference.
    auto* group = AddRect(Root(), "group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400})->GetGameObject();
    auto* fade = group->AddComponent<Engine::UI::CanvasGroup>();
    Image* panel = AddImage(group->GetTransform(), "panel", 0, 0, 500, 300, &spriteA);
    panel->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    Image* icon = AddImage(At(panel), "icon", 10, 10, 64, 64, &spriteB);
    // Anchored to both ends of the panel's top edge, so its width follows the panel's and the
    // resize row reaches the label too.
    auto* labelRect = AddRect(At(panel), "label", {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 40});
    Text* label = labelRect->GetGameObject()->AddComponent<Text>();
    label->SetText("Wood 12");
    label->SetFontSize(20);

    // Everything a build hands a renderer, in one list of numbers.
    const auto snapshot = [](const CanvasBatchBuilder& b) {
        std::vector<double> out;
        for (const Engine::UI::UiVertex& v : b.Vertices()) {
            out.insert(out.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.colour.r, v.colour.g, v.colour.b,
                                   v.colour.a, static_cast<double>(v.slot)});
        }
        for (const UiBatch& batch : b.Batches()) {
            out.insert(out.end(), {static_cast<double>(batch.indexCount), batch.clipped ? 1.0 : 0.0, batch.clip.x,
                                   batch.clip.y, batch.clip.width, batch.clip.height});
            for (const Engine::UI::UiTextureSlot& slot : batch.Slots()) {
                out.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(slot.TextureKey())));
            }
        }
        return out;
    };
    // The rows build on one another, so their order matters: turning rich text off shows because
    // the row before put a tag into the text, and the second fill amount needs the icon already
    // filled. A new text has to change the boxes as well: the first texts draw 6, 7 and then 5
    // boxes, while "Wood 13" in place of "Wood 12" would look the same without a font.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        // Without a font a label draws a box a character: these change what the boxes cover.
        {"label text", [&] { label->SetText("Wood 125"); }},
        {"label text assigned in place", [&] { label->AssignText("Wood 5"); }},
        {"label colour", [&] { label->SetColour({1, 0.5f, 0, 1}); }},
        {"label font size", [&] { label->SetFontSize(24); }},
        {"label alignment", [&] { label->SetAlignment(TextAnchor::MiddleRight); }},
        {"label text with a colour tag", [&] { label->SetText("<color=#FF0000>Wood</color>"); }},
        {"label rich text toggled", [&] { label->SetRichTextEnabled(false); }},
        {"icon sprite", [&] { icon->SetSprite(&spriteA); }},
        {"icon colour", [&] { icon->SetColour({0.5f, 1, 1, 1}); }},
        {"icon size", [&] { icon->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({80, 64}); }},
        {"icon position", [&] { icon->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({30, 12}); }},
        {"icon filled", [&] {
             icon->SetType(Image::Type::Filled);
             icon->SetFillAmount(0.5f);
         }},
        {"icon fill amount", [&] { icon->SetFillAmount(0.25f); }},
        {"icon hidden", [&] { icon->GetGameObject()->SetActive(false); }},
        {"icon shown", [&] { icon->GetGameObject()->SetActive(true); }},
        {"label disabled", [&] { label->SetEnabled(false); }},
        {"label enabled", [&] { label->SetEnabled(true); }},
        {"group faded", [&] { fade->SetAlpha(0.5f); }},
        {"group scaled", [&] { group->GetTransform()->SetLocalScale({1.2f, 1.2f, 1}); }},
        {"group turned", [&] { group->GetTransform()->SetLocalRotation(glm::angleAxis(0.2f, glm::vec3(0, 0, 1))); }},
        {"panel resized (the label is stretched in it)",
         [&] { panel->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({400, 250}); }},
        {"mask off", [&] { panel->GetComponent<Engine::UI::RectMask2D>()->SetEnabled(false); }},
        {"icon drawn last", [&] { icon->GetTransform()->SetAsLastSibling(); }},
        {"icon moved under the label", [&] { icon->GetTransform()->SetParent(labelRect->GetTransform(), false); }},
        {"screen resized", [&] { Engine::Screen::Set(1280, 720, 96.0f); }},
    };
    builder.Build();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        // Builds the scene as the previous row left it, so the snapshot below is a true starting
        // point for this row's change.
        builder.Build();
        const std::vector<double> before = snapshot(builder);
        c.apply();
        builder.Build();
        const std::vector<double> after = snapshot(builder);
        // Catches a change that the builder overlooked, and also a row that alters nothing visible
        // and so tests nothing.
        EXPECT_NE(after, before);
        // Made anew in each round, so it has nothing kept from earlier builds. Any difference from
        // it is something that the long-lived builder carried over.
        CanvasBatchBuilder fresh;
        fresh.Build();
        EXPECT_EQ(after, snapshot(fresh));
    }
}
