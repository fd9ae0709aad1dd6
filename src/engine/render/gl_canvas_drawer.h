// Draws the canvases with GL ES 3.0 over what the cameras drew: the batches of a CanvasBatchBuilder
// in one vertex buffer, each batch's clip rectangle as the scissor, and one draw call for each run of
// quads that sample the same slot, with that slot's texture (so the shader samples one texture and
// picks nothing); runs of plain quads draw with a program that reads no texture.
//
// Draw calls are what a software rasteriser pays most for on the calling thread, and a screen that
// alternates icons and labels would make one for every icon and every label. So within a batch a
// quad joins an earlier run of its slot when no quad of the runs after that one overlaps it (by
// bounding boxes; boxes that touch overlap unless the line they share runs between pixel centres, as
// the edges of panels and their pieces on whole pixels do): quads whose order changes never share a
// pixel, so every pixel blends the same quads in the same order and the picture is the same.
//
// The canvases are laid out in Engine::Screen's pixels (y up) and stretched over the target. Alpha is
// premultiplied throughout: sprite atlases are premultiplied once, when uploaded, font atlases are
// uploaded as one coverage byte a texel and drawn as white with that coverage (the texture's swizzle
// spreads it over the four channels), and vertex colours are premultiplied in the shader.
// Each atlas is uploaded once and kept while it is drawn; one nobody drew for a while is released.
// Buffers grow by doubling and keep their size, so a steady frame does not allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/canvas_batch_builder.h"

namespace Engine {

class GlCanvasDrawer {
public:
    // Needs a current GL ES 3 context for its whole life.
    GlCanvasDrawer();
    ~GlCanvasDrawer();
    GlCanvasDrawer(const GlCanvasDrawer&) = delete;
    GlCanvasDrawer& operator=(const GlCanvasDrawer&) = delete;

    // Builds and draws every enabled canvas into the bound target of width x height pixels and adds
    // the batches and quads to stats. frame stamps the textures it uses.
    void Draw(int width, int height, int64_t frame, RenderStats& stats);
    // Releases atlases not drawn in the last `frames` frames.
    void ReleaseUnused(int64_t frame, int64_t frames);

    const UI::CanvasBatchBuilder& Batches() const { return _builder; }

private:
    struct GpuTexture {
        uint32_t id = 0;
        int64_t lastUsed = 0;
        // Sprite atlases: kept alive while cached, so their address names no other atlas meanwhile.
        std::shared_ptr<const SpriteTexture> sprite;
        // Font atlases: the font's id, in case another font takes the address of a freed one.
        uint64_t fontId = 0;
    };

    // A bounding box in screen pixels.
    struct Box {
        glm::vec2 low{0.0f};
        glm::vec2 high{0.0f};
    };
    // A run of quads drawn by one call: one slot, drawn with or without its texture.
    struct Run {
        uint32_t slot = 0;
        bool plain = false;
        // Of its quads.
        Box box;
        // The last quad it took (built order), the start of a chain through QuadPlace::previousInRun.
        int lastQuad = -1;
        // Its quads in the uploaded order, and how many of them are placed yet.
        int firstQuad = 0;
        int quadCount = 0;
        int placed = 0;
    };
    // A built quad: its bounding box in screen pixels, its run, and the quad its run took before it.
    struct QuadPlace {
        Box box;
        int run = 0;
        int previousInRun = -1;
    };

    // Whether no pixel of the target can be covered by both boxes (see above).
    bool Apart(const Box& a, const Box& b) const;
    // Sorts every batch's quads into runs (see above) and writes the vertices in run order.
    void BuildRuns();
    void UploadVertices();
    // Uploads the slot's atlas on first use (binding it to the active unit); the plain white texture
    // for plain slots and for atlases that cannot be uploaded.
    uint32_t TextureFor(const UI::UiTextureSlot& slot, int64_t frame);

    UI::CanvasBatchBuilder _builder;
    uint32_t _program = 0;
    int _screenSizeLocation = -1;
    int _textureLocation = -1;
    // Draws the quads that read a white texel, with no texture.
    uint32_t _plainProgram = 0;
    int _plainScreenSizeLocation = -1;
    uint32_t _vao = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;
    std::size_t _vertexCapacity = 0;
    int _quadCapacity = 0;
    uint32_t _white = 0;
    std::unordered_map<const void*, GpuTexture> _textures;
    // Of the last frame, kept with their capacity so that a steady frame does not allocate: the runs
    // of every batch in drawing order, where each batch's runs start (one more at the end), every
    // built quad's place, and the vertices in run order.
    std::vector<Run> _runs;
    // Of the target being drawn: screen pixels to target pixels, and one sample a pixel.
    glm::vec2 _targetScale{1.0f};
    bool _singleSample = true;
    std::vector<int> _batchRuns;
    std::vector<QuadPlace> _quads;
    std::vector<UI::UiVertex> _ordered;
};

}  // namespace Engine
