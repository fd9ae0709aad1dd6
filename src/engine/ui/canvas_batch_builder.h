// Turns the enabled canvases into what a renderer draws: one list of quads (four vertices each, in
// screen pixels from the bottom left) and batches of consecutive quads, each one clip. No GL
// here: the GL renderer uploads and draws the result, the null renderer only counts it, and tests
// read it.
//
// Order: root canvases from the lowest sort order up (the reverse of Canvas::ActiveCanvases()), each
// refreshed first; within one, the hierarchy depth first, a parent before its children, later
// siblings over earlier ones, canvases nested in it included. Inactive objects are skipped with all
// they hold, disabled graphics alone. Colours are DrawColour() (interaction groups' alpha multiplied
// in); quads that would be invisible (alpha 0, or wholly outside their clip) are left out. Quads are
// never reordered to batch better: what is drawn later always lies on top.
//
// What draws: Image (its BuildCorners pieces; a sprite samples its atlas, no sprite draws plain
// colour, and so does a piece wholly inside its sprite's flat area, in the image's colour times the
// area's at each corner) and Text (its Layout() glyphs from the label's font atlas; with no font, a plain box
// per visible character).
//
// Batching: a batch draws from up to UiBatch::kMaxSlots textures, and each vertex names the slot it
// samples, so a screen that alternates pictures and labels stays one batch (the GL drawer draws each
// run of quads on one slot with that texture alone, in the built order). A quad opens a
// new batch only when the clip rectangle changes, or when its texture is not among the batch's
// slots and they are all taken. Plain quads sample the covered texels of a font in the batch (the
// atlas keeps some for them), else a plain white slot; a plain slot that text follows becomes that
// font's slot.
//
// The buffers keep their capacity, so a steady frame does not allocate.
#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/input/rect.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"

namespace Engine {
class Transform;
}

namespace Engine::UI {

class Canvas;
class Font;
class Text;

struct UiVertex {
    // Screen pixels from the bottom left (the canvases' world space).
    glm::vec2 position{0.0f};
    // Texture coordinates; v runs down from the texture's top row.
    glm::vec2 uv{0.0f};
    // Straight (not premultiplied) alpha.
    glm::vec4 colour{1.0f};
    // Which of its batch's slots the vertex samples, 0 to UiBatch::kMaxSlots - 1.
    uint32_t slot = 0;
};

enum class UiTextureKind {
    // Plain colour: a white texel.
    Plain,
    // A sprite atlas: RGBA, straight alpha, rows from the top.
    Sprite,
    // A font atlas: one coverage byte a texel, rows from the top.
    Font,
};

// One texture a batch draws from.
struct UiTextureSlot {
    UiTextureKind kind = UiTextureKind::Plain;
    // Sprite slots: the atlas pixels. Shared so that a renderer's GPU copy can keep them alive (and
    // their address unique) for as long as it caches them.
    std::shared_ptr<const SpriteTexture> sprite;
    // Font slots.
    const Font* font = nullptr;

    // What the texture is, for telling slots apart: the atlas or the font, null for plain.
    const void* TextureKey() const;
};

struct UiBatch {
    // Four textures a draw call cover a screen's sprite atlas, both fonts and one more atlas, well
    // within the sixteen texture units every GL ES 3 device has.
    static constexpr int kMaxSlots = 4;

    // The first slotCount are in use, in the order the batch's quads first needed them.
    std::array<UiTextureSlot, kMaxSlots> slots;
    int slotCount = 0;
    bool clipped = false;
    // Screen pixels; only when clipped.
    Engine::Rect clip;
    // Into the quad index list: quad q's six indices start at q * 6 (see QuadIndices).
    int firstIndex = 0;
    int indexCount = 0;

    std::span<const UiTextureSlot> Slots() const {
        return {slots.data(), static_cast<std::size_t>(slotCount)};
    }
    int FirstQuad() const { return firstIndex / 6; }
    int QuadCount() const { return indexCount / 6; }
};

class CanvasBatchBuilder {
public:
    // Two triangles a quad, fanned from its first vertex: {0, 1, 2, 0, 2, 3} plus 4 q.
    static constexpr std::array<uint32_t, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

    // Every enabled root canvas, bottom first; clears what the last build made.
    void Build();
    void Clear();
    // Refreshes canvas and adds what it draws on top of what is there.
    void Add(Canvas& canvas);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<UiBatch>& Batches() const { return _batches; }
    int QuadCount() const { return static_cast<int>(_vertices.size() / 4); }

private:
    struct Clip {
        bool active = false;
        Engine::Rect rect;
    };
    struct Texture {
        UiTextureKind kind = UiTextureKind::Plain;
        const SpriteTexture* sprite = nullptr;
        const std::shared_ptr<const SpriteTexture>* shared = nullptr;
        const Font* font = nullptr;
    };
    struct Target {
        UiBatch* batch = nullptr;
        int slot = 0;
    };

    // toScreen: at's LocalToWorldMatrix(), and groupAlpha: the product of the interaction groups
    // above at (what DrawColour() would multiply in), carried down the walk so that no object looks
    // up its ancestors again.
    void Walk(const Transform& at, const glm::mat4& toScreen, Clip clip, float groupAlpha);
    void AddImage(const Image& image, const glm::mat4& toScreen, const Clip& clip, float groupAlpha);
    void AddText(const Text& text, const glm::mat4& toScreen, const Clip& clip, float groupAlpha);
    // Appends one quad; uv for plain quads is ignored (filled in from the slot). cornerColours, when
    // given, colour the corners one by one (all with colour's alpha).
    void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                 glm::vec4 colour, const Texture& texture, const Clip& clip,
                 const std::array<glm::vec4, 4>* cornerColours = nullptr);
    // The batch and slot the next quad goes into: the last batch when it can take the texture, else
    // a new one.
    Target TargetFor(const Texture& texture, const Clip& clip);
    // The slot of batch that draws texture, taking a free one if need be; -1 when all are taken.
    int SlotFor(UiBatch& batch, const Texture& texture);
    // Turns batch's plain slot into font's: its quads move to the font's covered texels.
    void PlainSlotToFont(UiBatch& batch, int slot, const Font& font);

    std::vector<UiVertex> _vertices;
    std::vector<UiBatch> _batches;
    // Reused for every image.
    std::vector<ImageCorners> _pieces;
};

}  // namespace Engine::UI
