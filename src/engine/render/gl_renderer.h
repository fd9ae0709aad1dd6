// The OpenGL ES 3.0 renderer. Needs a current GL ES 3 context on the calling thread for its whole
// life (the window's, or the offscreen one of a screenshot). GPU copies of meshes, textures and
// shader programs are made on first use and refreshed when their version changes; copies nobody drew
// for a while are released. Things of one mesh and material are drawn together, as one instanced
// draw where the material's shader has an instanced variant. The canvases are drawn after the cameras (GlCanvasDrawer); a frame no
// camera drew is cleared to black first, so the interface never lands on stale pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace Engine {

class GlCanvasDrawer;
class Material;
class Mesh;
class Shader;
class Texture;

class GlRenderer final : public IRenderer {
public:
    // Throws std::runtime_error when no GL ES 3 context is current.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(int width, int height) override;
    bool RenderToImage(Image& image) override;
    bool RenderViewToImage(const Camera& camera, const ViewLight& light, Image& image) override;
    const RenderStats& Stats() const override { return _stats; }
    std::string Description() const override { return _description; }

    // Drawn last into the same target by Render and RenderToImage alike, with the target's size in
    // pixels: the developer tools over the game. Empty (the default) draws nothing more.
    void SetOverlay(std::function<void(int width, int height)> overlay) { _overlay = std::move(overlay); }

    // Off draws every mesh in view whole (see DrawList::SetClusterCulling).
    void SetClusterCulling(bool on) { _list.SetClusterCulling(on); }

    // GPU copies of meshes held now. A copy goes with its mesh (at the next frame or picture drawn),
    // or after a while nobody drew it.
    std::size_t MeshCopies() const { return _meshes.size(); }

    // Runs of things with the same mesh and material drawn as one instanced draw (on by default);
    // off, each is a draw of its own. The pixels are the same either way.
    void SetInstancedDraws(bool on) { _instancedDraws = on; }
    // The work queued is handed to the driver (glFlush) once this many triangles were sent since the
    // last hand-over; 0 (the default) hands over only at the end of the frame. The pixels are the
    // same either way. On a software rasteriser the calling thread does the vertex work and the
    // binning inside the draw calls and the rasteriser's threads start only at a hand-over, so a cut
    // part-way through a large world lets them begin while the rest is sent; each cut also wakes
    // those threads. With the world at about 11 thousand triangles that gained nothing clear, so
    // it is off by default; bench/gl_submission_bench compares thresholds as the world changes.
    void SetHandOverTriangles(int triangles) { _handOverTriangles = triangles; }

private:
    struct Program {
        uint32_t id = 0;
        int model = -1;
        int viewProjection = -1;
        int normalMatrix = -1;
        int cameraPosition = -1;
        int lightDirection = -1;
        int lightColor = -1;
        int inverseViewProjection = -1;
        // By the shader's declared property index; -1 when the program does not use it.
        std::vector<int> properties;
        bool valid = false;
    };
    struct GpuMesh {
        uint32_t vao = 0;
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        int indexCount = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
        std::weak_ptr<const void> mesh;
    };
    // What a camera's list is drawn as: its items in drawing order, cut into runs of consecutive
    // items drawn by one call. firstInstance is where an instanced run's matrices start in the
    // instance buffer, -1 for a run drawn with the model matrix as a uniform (always one item).
    struct Run {
        int first = 0;
        int count = 0;
        int firstInstance = -1;
    };
    struct DrawPlan {
        std::vector<int> order;
        std::vector<Run> runs;
    };
    struct GpuTexture {
        uint32_t id = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };

    void DrawCamera(const Camera& camera, int width, int height);
    void DrawSky(const Material& sky);
    // Opaque items of one mesh and material are moved together; see-through ones keep their order. Fills the instance data of the runs drawn instanced.
    void PlanDraws(const std::vector<DrawItem>& items, bool keepMeshesTogether, DrawPlan& plan);
    void UploadInstances();
    void DrawItems(const std::vector<DrawItem>& items, const DrawPlan& plan);
    // Points the bound mesh's per-instance attributes at an instanced run's matrices.
    void BindInstances(int firstInstance);
    // glFlush once enough triangles were sent since the last hand-over.
    void HandOverIfDue(int triangles);
    // The whole world list of the camera the list was built for, sky between opaque and see-through.
    void DrawWorld(const Material* sky);
    // Makes the program current with the material's values; false when it cannot draw.
    bool UseMaterial(const Material& material, bool instanced = false);
    // The shader's program, or its untextured or instanced variant's (see Shader).
    Program& ProgramFor(const Shader& shader, bool untextured, bool instanced);
    GpuMesh& MeshFor(const Mesh& mesh);
    uint32_t TextureFor(const Texture& texture);
    void UploadBillboards();
    void ApplyState(const Shader& shader);
    void ReleaseUnused();
    // The copies of meshes that no longer exist.
    void ReleaseGone();
    // Those, and with idleToo also the copies nobody drew for kReleaseAfterFrames.
    void ReleaseMeshCopies(bool idleToo);
    void DeleteCopy(const GpuMesh& mesh);
    // Binds the offscreen target at that size; false (nothing bound) when it cannot be drawn into.
    bool BindImageTarget(int width, int height);
    // Reads the bound target into the image (top row first) and binds the window again.
    void ReadImageTarget(Image& image);

    std::string _description;
    RenderStats _stats;
    std::function<void(int width, int height)> _overlay;
    std::unique_ptr<GlCanvasDrawer> _canvases;
    DrawList _list;
    int64_t _frame = 0;
    bool _instancedDraws = true;
    int _handOverTriangles = 0;
    int _trianglesSinceHandOver = 0;

    // Kept from frame to frame with their capacity: a steady frame allocates nothing.
    DrawPlan _opaquePlan;
    DrawPlan _transparentPlan;
    std::vector<int> _groupLeader;
    std::vector<int> _groupSize;
    std::vector<int> _blockStart;
    // Per instance: the model matrix, then the normal matrix, by columns.
    std::vector<float> _instances;
    uint32_t _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;

    // By shader id times four, plus one for the untextured variant and two for the instanced one.
    std::unordered_map<uint64_t, Program> _programs;
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;

    uint32_t _emptyVao = 0;
    uint32_t _billboardVao = 0;
    uint32_t _billboardBuffer = 0;
    uint32_t _quadIndexBuffer = 0;
    int _quadIndexCapacity = 0;
    std::size_t _billboardCapacity = 0;

    uint32_t _framebuffer = 0;
    uint32_t _colorBuffer = 0;
    uint32_t _depthBuffer = 0;
    int _framebufferWidth = 0;
    int _framebufferHeight = 0;
    std::vector<uint8_t> _rowSwap;

    // Per camera: what is bound, to skip repeated work.
    const Program* _currentProgram = nullptr;
    const Material* _currentMaterial = nullptr;
    uint64_t _currentMaterialVersion = 0;
    glm::vec3 _lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 _lightColor{0.0f};
};

}  // namespace Engine
