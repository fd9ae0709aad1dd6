// Walking the canvases into quads and batches.
#include "engine/ui/canvas_batch_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine::UI {

namespace {

// Boxes that stand in for glyphs when no font is loaded: most of the advance, cap-height tall.
constexpr float kBoxInset = 0.1f;
constexpr float kBoxHeight = 0.7f;
// Texels a piece's source may reach past a flat area through rounding and still count as inside.
constexpr float kFlatTolerance = 1e-3f;
// Below this a matrix term counts as zero: the object is not turned.
constexpr float kTurnTolerance = 1e-5f;

// The fourth component of 1 makes the matrix's translation count; depth is dropped.
glm::vec2 ToScreen(const glm::mat4& toScreen, glm::vec2 local) {
    const glm::vec4 p = toScreen * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t' || code == 0xA0;
}

// Compares the corners' bounding box with the clip, so a turned quad that only its box brings into
// the clip is still kept. A quad that merely touches the clip's edge counts as outside.
bool Outside(const std::array<glm::vec2, 4>& corners, const Engine::Rect& clip) {
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return high.x <= clip.xMin() || low.x >= clip.xMax() || high.y <= clip.yMin() || low.y >= clip.yMax();
}

}  // namespace

const void* UiTextureSlot::TextureKey() const {
    switch (kind) {
        case UiTextureKind::Sprite:
            return sprite.get();
        case UiTextureKind::Font:
            return font;
        case UiTextureKind::Plain:
            break;
    }
    return nullptr;
}

void CanvasBatchBuilder::Clear() {
    // The buffers keep their storage, but clearing the batches also releases the atlases their
    // sprite slots share.
    _vertices.clear();
    _batches.clear();
}

void CanvasBatchBuilder::Build() {
    Clear();
    const std::span<Canvas* const> canvases = Canvas::ActiveCanvases();
    // ActiveCanvases() lists the topmost first, and quads must be appended bottom first, hence the
    // reverse loop.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // The walk of a root goes through the canvases nested in it, so adding those here would
        // draw them twice.
        if ((*it)->IsRootCanvas()) {
            Add(**it);
        }
    }
}

void CanvasBatchBuilder::Add(Canvas& canvas) {
    if (!canvas.IsActiveAndEnabled()) {
        return;
    }
    // Must come before any matrix or rectangle is read: it sets the canvas's scale and the local
    // positions the walk builds on.
    canvas.Refresh();
    const Transform* parent = canvas.GetTransform()->Parent();
    // The starting alpha covers only the groups above the canvas. Groups on the canvas object
    // itself are multiplied in by Walk, so counting them here would apply them twice.
    Walk(*canvas.GetTransform(), canvas.GetTransform()->LocalToWorldMatrix(), Clip{},
         parent != nullptr ? CanvasGroup::CombinedAlpha(*parent->GetGameObject()) : 1.0f);
}

// The clip and alpha are passed by value: what an object changes reaches its own children but not
// its siblings.
void CanvasBatchBuilder::Walk(const Transform& at, const glm::mat4& toScreen, Clip clip, float groupAlpha) {
    const GameObject* object = at.GetGameObject();
    if (!object->ActiveInHierarchy()) {
        return;
    }
    // The groups of this object: a group that ignores its parents drops what came from above.
    float ownAlpha = 1.0f;
    bool ignoresParents = false;
    bool drawsSomething = false;
    // Masks and groups are gathered in a pass of their own, before anything is drawn, so they
    // apply to the object's graphics wherever they stand in the component list.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        const Component* component = object->GetComponentAt(i);
        // The kind bits decide which static_cast below is valid, so a component's bits must match
        // its real type.
        const uint8_t kinds = KindsOf(*component);
        if ((kinds & ComponentKind::kMask) != 0) {
            const auto* mask = static_cast<const RectMask2D*>(component);
            if (mask->Enabled()) {
                const Engine::Rect rect = mask->ClipRect();
                // A mask inside another can only narrow the clip, never widen it.
                clip.rect = clip.active ? RectMask2D::Intersect(clip.rect, rect) : rect;
                clip.active = true;
            }
        } else if ((kinds & ComponentKind::kGroup) != 0) {
            const auto* group = static_cast<const CanvasGroup*>(component);
            if (group->IsActiveAndEnabled()) {
                ownAlpha *= group->Alpha();
                ignoresParents = ignoresParents || group->IgnoreParentGroups();
            }
        }
        drawsSomething = drawsSomething || (kinds & (ComponentKind::kImage | ComponentKind::kText)) != 0;
    }
    // With 0.5 from above and a group of 0.8 here, the result is 0.4, or 0.8 when the group
    // ignores its parents.
    groupAlpha = ignoresParents ? ownAlpha : groupAlpha * ownAlpha;
    if (clip.active && (clip.rect.width <= 0.0f || clip.rect.height <= 0.0f)) {
        return;  // nothing under a closed mask shows
    }
    if (drawsSomething) {
        const RectTransform* rect = nullptr;
        bool haveRect = false;
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            const Component* component = object->GetComponentAt(i);
            const uint8_t kinds = KindsOf(*component);
            if ((kinds & (ComponentKind::kImage | ComponentKind::kText)) == 0 || !component->Enabled()) {
                continue;
            }
            // The rectangle is looked up once per object, and not before an enabled graphic needs
            // it.
            if (!haveRect) {
                rect = RectOf(*object);
                haveRect = true;
            }
            if (rect == nullptr) {
                break;  // a graphic without a rectangle draws nothing
            }
            if ((kinds & ComponentKind::kImage) != 0) {
                AddImage(*static_cast<const Image*>(component), toScreen, clip, groupAlpha);
            } else {
                AddText(*static_cast<const Text*>(component), toScreen, clip, groupAlpha);
            }
        }
    }
    // Each child's matrix from this one: the same product LocalToWorldMatrix() would form walking up.
    for (int i = 0; i < at.ChildCount(); ++i) {
        const Transform& child = *at.GetChild(i);
        // Tested here as well as at the top of Walk, so that no local matrix is formed for an
        // inactive child.
        if (child.GetGameObject()->ActiveInHierarchy()) {
            Walk(child, toScreen * child.LocalMatrix(), clip, groupAlpha);
        }
    }
}

void CanvasBatchBuilder::AddImage(const Image& image, const glm::mat4& toScreen, const Clip& clip,
                                  float groupAlpha) {
    glm::vec4 colour = image.Colour();
    colour.a *= groupAlpha;
    // Leaving this early saves building the pieces of an image that cannot show.
    if (colour.a <= 0.0f) {
        return;
    }
    Texture texture;
    glm::vec2 toUv(0.0f);
    const Sprite* sprite = image.GetSprite();
    if (sprite != nullptr && sprite->Texture != nullptr && sprite->Texture->Width > 0 &&
        sprite->Texture->Height > 0) {
        texture.kind = UiTextureKind::Sprite;
        texture.sprite = sprite->Texture.get();
        // Points at the sprite's own shared pointer, which is copied only when SlotFor fills a new
        // slot; quads that reuse a slot leave the reference count alone. It is valid only during
        // this call.
        texture.shared = &sprite->Texture;
        // Piece sources are in texels: in an atlas 256 wide, x 64 becomes u 0.25.
        toUv = glm::vec2(1.0f / static_cast<float>(sprite->Texture->Width),
                         1.0f / static_cast<float>(sprite->Texture->Height));
    }
    const SpriteFlatArea* flat =
        texture.kind == UiTextureKind::Sprite && sprite->Flat ? &*sprite->Flat : nullptr;
    image.BuildCorners(_pieces);
    std::array<glm::vec2, 4> corners;
    std::array<glm::vec2, 4> uvs;
    for (const ImageCorners& piece : _pieces) {
        glm::vec2 low = piece.source[0], high = piece.source[0];
        for (int i = 0; i < 4; ++i) {
            corners[i] = ToScreen(toScreen, piece.position[i]);
            uvs[i] = piece.source[i] * toUv;
            low = glm::min(low, piece.source[i]);
            high = glm::max(high, piece.source[i]);
        }
        if (flat != nullptr && flat->Holds(low + kFlatTolerance, high - kFlatTolerance)) {
            // What it would read changes at most straight down the picture: the same pixels as plain
            // colour blended between its corners.
            std::array<glm::vec4, 4> cornerColours;
            for (int i = 0; i < 4; ++i) {
                cornerColours[i] = colour * flat->ColourAt(piece.source[i].y);
            }
            // An empty Texture is a plain one, so this piece takes no atlas slot. The first
            // corner's colour only serves AddQuad's alpha test, as the vertices take theirs from
            // cornerColours.
            AddQuad(corners, uvs, cornerColours[0], Texture{}, clip, &cornerColours);
        } else {
            AddQuad(corners, uvs, colour, texture, clip);
        }
    }
}

void CanvasBatchBuilder::AddText(const Text& text, const glm::mat4& toScreen, const Clip& clip,
                                 float groupAlpha) {
    const TextLayout& layout = text.Layout();
    glm::vec4 labelColour = text.Colour();
    labelColour.a *= groupAlpha;
    if (layout.Lines().empty() || labelColour.a <= 0.0f) {
        return;
    }
    const Font* font = text.DrawingFont();
    Texture texture;
    if (font != nullptr) {
        texture.kind = UiTextureKind::Font;
        texture.font = font;
    }
    const Engine::Rect rect = text.Rect()->GetRect();
    const float size = text.FontSize();
    // Lines of an unturned label start on whole pixels, so glyphs land on the grid they were baked for.
    const bool upright =
        std::abs(toScreen[0][1]) < kTurnTolerance && std::abs(toScreen[1][0]) < kTurnTolerance;
    const std::vector<LaidOutGlyph>& glyphs = layout.Glyphs();
    std::array<glm::vec2, 4> corners;
    std::array<glm::vec2, 4> uvs;
    for (int line = 0; line < static_cast<int>(layout.Lines().size()); ++line) {
        const TextLine& l = layout.Lines()[static_cast<std::size_t>(line)];
        const glm::vec2 origin = layout.LineOrigin(line, rect, text.Alignment());
        glm::vec2 snap(0.0f);
        if (upright) {
            const glm::vec2 start = ToScreen(toScreen, origin);
            // A line starting at x 10.3 gets a snap of -0.3. All its glyphs move by that same
            // amount, so the spacing within the line stays as laid out.
            snap = glm::round(start) - start;
        }
        // A line's glyphs are one consecutive run in the layout's single glyph list.
        for (int g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
            const LaidOutGlyph& glyph = glyphs[static_cast<std::size_t>(g)];
            float left, right, bottom, top;
            if (font != nullptr) {
                const FontGlyph& baked = font->Glyph(glyph.code);
                if (!baked.visible) {
                    // Positions come from the layout, so leaving a glyph out does not move the
                    // ones after it.
                    continue;
                }
                // The baked edges are fractions of the font size, measured from the pen position
                // on the baseline.
                left = origin.x + glyph.x + baked.left * size;
                right = origin.x + glyph.x + baked.right * size;
                bottom = origin.y + baked.bottom * size;
                top = origin.y + baked.top * size;
                // Same order as the corners below: bottom left, top left, top right, bottom right.
                // As v runs downwards, the bottom corners take the larger v, from uvBottomRight.
                uvs = {glm::vec2(baked.uvTopLeft.x, baked.uvBottomRight.y), baked.uvTopLeft,
                       glm::vec2(baked.uvBottomRight.x, baked.uvTopLeft.y), baked.uvBottomRight};
            } else {
                if (IsBlank(glyph.code)) {
                    continue;
                }
                // An advance of 10 at size 20 gives a box from 1 to 9 across and 14 tall. The uvs
                // stay unset on this path; without a font the texture is plain and AddQuad does
                // not read them.
                left = origin.x + glyph.x + glyph.advance * kBoxInset;
                right = origin.x + glyph.x + glyph.advance * (1.0f - kBoxInset);
                bottom = origin.y;
                top = origin.y + size * kBoxHeight;
            }
            corners = {ToScreen(toScreen, {left, bottom}) + snap, ToScreen(toScreen, {left, top}) + snap,
                       ToScreen(toScreen, {right, top}) + snap, ToScreen(toScreen, {right, bottom}) + snap};
            AddQuad(corners, uvs, layout.ColourOf(glyph, labelColour), texture, clip);
        }
    }
}

void CanvasBatchBuilder::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                                 glm::vec4 colour, const Texture& texture, const Clip& clip,
                                 const std::array<glm::vec4, 4>* cornerColours) {
    // This test precedes TargetFor so that a quad that cannot show neither opens a batch nor takes
    // a slot.
    if (colour.a <= 0.0f || (clip.active && Outside(corners, clip.rect))) {
        return;
    }
    // Must run before the vertices are appended: a new batch takes its first index from the
    // current quad count. The batch pointer lasts only until another batch is added.
    const Target target = TargetFor(texture, clip);
    const UiTextureSlot& slot = target.batch->slots[static_cast<std::size_t>(target.slot)];
    const bool plain = texture.kind == UiTextureKind::Plain;
    // A plain quad sharing a font's slot must sample the atlas's covered texels; in a plain slot
    // the middle will do, as the whole texture is white.
    const glm::vec2 white = slot.kind == UiTextureKind::Font ? slot.font->WhiteUv() : glm::vec2(0.5f);
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back({corners[i], plain ? white : uvs[i],
                             cornerColours != nullptr ? (*cornerColours)[i] : colour,
                             static_cast<uint32_t>(target.slot)});
    }
    // Only the count is kept here; the four vertices were appended in the order kQuadIndices
    // expects.
    target.batch->indexCount += 6;
}

CanvasBatchBuilder::Target CanvasBatchBuilder::TargetFor(const Texture& texture, const Clip& clip) {
    if (!_batches.empty()) {
        UiBatch& last = _batches.back();
        // Clips are compared by value, so two masks with equal rectangles can share a batch. The
        // stored rectangle is ignored when neither side is clipped.
        const bool sameClip = last.clipped == clip.active && (!clip.active || last.clip == clip.rect);
        if (sameClip) {
            const int slot = SlotFor(last, texture);
            if (slot >= 0) {
                return {&last, slot};
            }
        }
    }
    UiBatch& batch = _batches.emplace_back();
    batch.clipped = clip.active;
    batch.clip = clip.active ? clip.rect : Engine::Rect();
    // With 10 quads already built this is 60, and FirstQuad() gives back 10.
    batch.firstIndex = QuadCount() * 6;
    // An empty batch has every slot free.
    return {&batch, SlotFor(batch, texture)};
}

int CanvasBatchBuilder::SlotFor(UiBatch& batch, const Texture& texture) {
    // Existing slots are searched before a free one is taken. For a plain quad, then a sprite,
    // then text, slot 0 starts plain, slot 1 takes the atlas, and the text turns slot 0 into its
    // font: two slots for three kinds.
    for (int i = 0; i < batch.slotCount; ++i) {
        const UiTextureSlot& slot = batch.slots[static_cast<std::size_t>(i)];
        switch (texture.kind) {
            case UiTextureKind::Plain:
                // A batch never holds a plain slot and a font slot at once: either draws white.
                if (slot.kind != UiTextureKind::Sprite) {
                    return i;
                }
                break;
            case UiTextureKind::Sprite:
                if (slot.kind == UiTextureKind::Sprite && slot.sprite.get() == texture.sprite) {
                    return i;
                }
                break;
            case UiTextureKind::Font:
                if (slot.kind == UiTextureKind::Font && slot.font == texture.font) {
                    return i;
                }
                if (slot.kind == UiTextureKind::Plain) {
                    // The font's covered texels draw the plain quads too: one slot instead of two.
                    PlainSlotToFont(batch, i, *texture.font);
                    return i;
                }
                break;
        }
    }
    if (batch.slotCount == UiBatch::kMaxSlots) {
        // TargetFor answers this by opening a new batch, where the same texture finds a free slot.
        return -1;
    }
    UiTextureSlot& slot = batch.slots[static_cast<std::size_t>(batch.slotCount)];
    slot.kind = texture.kind;
    // This copy makes the batch a co-owner of the atlas pixels; plain and font slots hold null.
    slot.sprite = texture.shared != nullptr ? *texture.shared : nullptr;
    slot.font = texture.font;
    // Returns the index just filled and then raises the count.
    return batch.slotCount++;
}

void CanvasBatchBuilder::PlainSlotToFont(UiBatch& batch, int slot, const Font& font) {
    UiTextureSlot& s = batch.slots[static_cast<std::size_t>(slot)];
    s.kind = UiTextureKind::Font;
    // The font is held by plain pointer, so it must outlive the built batches.
    s.font = &font;
    // Slot numbers start again in each batch, so the loop must begin at this batch's first vertex.
    // It runs to the end of the list, which is right only for the last batch, the one TargetFor
    // passes on.
    const auto first = static_cast<std::size_t>(batch.FirstQuad()) * 4;
    for (std::size_t v = first; v < _vertices.size(); ++v) {
        if (_vertices[v].slot == static_cast<uint32_t>(slot)) {
            // Colour and slot number stay as they were; only the sampling point moves, so the
            // plain quads look the same.
            _vertices[v].uv = font.WhiteUv();
        }
    }
}

}  // namespace Engine::UI
