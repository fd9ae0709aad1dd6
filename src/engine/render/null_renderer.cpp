/*
 * Does the counting half of drawing: one reused draw list is rebuilt for each camera and its
 * counts added up, then the canvases are batched, so afterwards the list holds only the last
 * camera's view.
 */
#include "engine/render/null_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/render_order.h"
#include "engine/ui/default_fonts.h"

namespace Engine {

NullRenderer::NullRenderer() {
    UI::DefaultFonts::LoadShipped();
}

void NullRenderer::Render(int width, int height) {
    // Reset first, because the camera counters below are added to rather than assigned.
    _stats = RenderStats();
    for (const Camera* camera : RenderOrder::Cameras()) {
        _list.Build(*camera);
        ++_stats.cameras;
        _stats.drawCalls += static_cast<int>(_list.Opaque().size() + _list.Transparent().size());
        _stats.triangles += _list.TriangleCount();
        _stats.culled += _list.CulledCount();
    }
    _canvases.Build();
    _stats.uiBatches = static_cast<int>(_canvases.Batches().size());
    _stats.uiQuads = _canvases.QuadCount();
}

bool NullRenderer::RenderToImage(Image& image) {
    Render(0, 0);
    return false;
}

}  // namespace Engine
