// Draws the enabled cameras' views of the world, then the enabled canvases over them. Two kinds: the
// GL renderer and the null renderer of headless runs, which works out the same draw lists and
// interface batches and counts them but makes no pixels. Both load the default fonts
// (UI::DefaultFonts::LoadShipped) when they are made.
#pragma once

#include <string>

namespace Engine {

class Image;

struct RenderStats {
    int cameras = 0;
    // Of the cameras' views; the interface's are counted apart.
    int drawCalls = 0;
    int triangles = 0;
    // Renderers left out because no camera saw them.
    int culled = 0;
    // The canvases drawn over the cameras: one draw call a batch, two triangles a quad.
    int uiBatches = 0;
    int uiQuads = 0;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Every enabled camera, lowest depth first, into a target of width x height pixels (the window),
    // then the canvases. Each camera draws into its viewport rectangle scaled to the target; its
    // aspect follows the screen, so a target of another size than Engine::Screen stretches, and so
    // do the canvases, which are laid out in Engine::Screen's pixels.
    virtual void Render(int width, int height) = 0;
    // The same into an offscreen image of the image's size, read back; false when this renderer
    // makes no pixels (the image is left as it was).
    virtual bool RenderToImage(Image& image) = 0;
    // Counters of the last Render.
    virtual const RenderStats& Stats() const = 0;
    // What draws: the GL renderer and version, or "null".
    virtual std::string Description() const = 0;
};

}  // namespace Engine
