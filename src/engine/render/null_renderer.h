// The renderer of headless runs: builds every camera's draw list (so culling and ordering run as in
// the window) and counts it, with no GL and no pixels.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace Engine {

class NullRenderer final : public IRenderer {
public:
    void Render(int width, int height) override;
    bool RenderToImage(Image& image) override;
    const RenderStats& Stats() const override { return _stats; }
    std::string Description() const override { return "null"; }

    // The list of the last camera drawn.
    const DrawList& LastDrawList() const { return _list; }

private:
    DrawList _list;
    RenderStats _stats;
};

}  // namespace Engine
