// The renderer of headless runs: builds every camera's draw list and the canvases' batches (so
// culling, ordering and batching run as in the window) and counts them, with no GL and no pixels.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_batch_builder.h"

namespace Engine {

class NullRenderer final : public IRenderer {
public:
    NullRenderer();

    void Render(int width, int height) override;
    bool RenderToImage(Image& image) override;
    bool RenderViewToImage(const Camera&, const ViewLight&, Image&) override { return false; }
    const RenderStats& Stats() const override { return _stats; }
    std::string Description() const override { return "null"; }

    // The list of the last camera drawn.
    const DrawList& LastDrawList() const { return _list; }
    // The interface of the last Render.
    const UI::CanvasBatchBuilder& LastCanvasBatches() const { return _canvases; }

private:
    DrawList _list;
    UI::CanvasBatchBuilder _canvases;
    RenderStats _stats;
};

}  // namespace Engine
