// Draws the enabled cameras' views of the world, then the enabled canvases over them. Two kinds: the
// GL renderer and the null renderer of headless runs, which works out the same draw lists and
// interface batches and counts them but makes no pixels. Both load the default fonts
// (UI::DefaultFonts::LoadShipped) when they are made.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/color.h"

namespace Engine {

class Camera;
class Image;

// What lights a view drawn on its own: none of the scene's lights take part.
struct ViewLight {
    // Where the light travels.
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    // Colour times intensity.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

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
    // The GL renderer's draw calls for them (a batch takes one for each run of quads on one texture).
    int uiDrawCalls = 0;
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
    // One camera's view alone over the whole image (its viewport rectangle is not used), lit by
    // `light`, with no sky and no canvases, cleared to the camera's background colour, alpha
    // included: a picture of a few objects on a transparent ground. The camera need not be enabled.
    // False when this renderer makes no pixels.
    virtual bool RenderViewToImage(const Camera& camera, const ViewLight& light, Image& image) = 0;
    // Counters of the last Render.
    virtual const RenderStats& Stats() const = 0;
    // What draws: the GL renderer and version, or "null".
    virtual std::string Description() const = 0;

    // The renderer of the current GL context (the last one made that still lives), for content that
    // draws pictures of its own while the game starts; null where nothing draws (a headless run).
    static IRenderer* Current();

protected:
    static void SetCurrent(IRenderer* renderer);
    static void ClearCurrent(const IRenderer* renderer);
};

}  // namespace Engine
