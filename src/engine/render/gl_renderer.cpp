/*
 * Draws the scene's cameras and then the interface into the bound framebuffer, from GPU copies of
 * meshes, textures and programs made on first use. For each camera a draw list is built, its
 * opaque and transparent items are planned into runs, instance matrices and billboards are
 * uploaded, and the runs are drawn with the sky between them. The program and material in use are
 * remembered, so uniforms and textures are sent again only on a change. Mesh and texture copies
 * carry a version, by which they are refreshed, and the frame of their last use, by which idle
 * ones are released. Offscreen pictures share this path.
 */
#include "engine/render/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <stdexcept>
#include <string_view>

#include "engine/core/logger.h"
#include "engine/render/camera.h"
#include "engine/render/gl_canvas_drawer.h"
#include "engine/render/gl_program.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mip_levels.h"
#include "engine/render/render_order.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/vertex_weld.h"
#include "engine/scene/transform.h"
#include "engine/ui/default_fonts.h"

namespace Engine {

namespace {

// GPU copies nobody drew for this many frames are released (about 5 s at 60 frames a second).
constexpr int64_t kReleaseAfterFrames = 300;

// The instanced variants of shaders read a mat4 from kInstanceModel (four locations) and a mat3 from
// kInstanceNormal (three).
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kUv = 3,
    // A matrix attribute takes one location a column: the model matrix fills 4 to 7, so the normal
    // matrix starts at 8 and ends at 10.
    kInstanceModel = 4,
    kInstanceNormal = 8,
};
// The model matrix's 16 floats, then the normal matrix's 9, by columns.
constexpr int kInstanceFloats = 25;

// position 3, normal 3, colour 4, uv 2
struct MeshVertex {
    // Twelve floats, 48 bytes a vertex. MeshFor fills it from a braced list by position, so a
    // change of field order here needs the same change there.
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
};

// Records the layout in the vertex array bound now, reading from the array buffer bound now, so
// both must be bound before the call. A normal offset of -1 cast to size_t means that the vertices
// carry no normal: the array is switched off and the shader gets the attribute's constant value.
void SetVertexLayout(GLsizei stride, std::size_t position, std::size_t normal, std::size_t color,
                     std::size_t uv) {
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(position));
    if (normal != static_cast<std::size_t>(-1)) {
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(normal));
    } else {
        glDisableVertexAttribArray(kNormal);
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(color));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(uv));
}

// Writes bytes into the array buffer bound now, growing its store (doubling) only when they do not
// fit, so a steady frame reuses the same store.
void UploadToGrowingBuffer(std::size_t& capacity, const void* data, std::size_t bytes) {
    // With 1000 bytes held, 1200 wanted makes the store 2000 and 5000 wanted makes it 5000. The
    // old contents are dropped with the old store, which loses nothing because the data is written
    // from offset 0 right after.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Throws before any GL object is made when no context is current, which shows as null strings from
// glGetString. The instance buffer, the framebuffer and the copies of meshes and textures are left
// for their first use. SetCurrent comes last, so it is not reached when a step before it throws.
GlRenderer::GlRenderer() {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const GLubyte* version = glGetString(GL_VERSION);
    if (renderer == nullptr || version == nullptr) {
        throw std::runtime_error("GlRenderer: no GL context is current");
    }
    _description =
        std::string(reinterpret_cast<const char*>(renderer)) + " | " + reinterpret_cast<const char*>(version);
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_billboardVao);
    glGenBuffers(1, &_billboardBuffer);
    glGenBuffers(1, &_quadIndexBuffer);
    // The vertex array remembers which buffer each attribute reads, not its store. The layout can
    // therefore be set once while the buffer is still empty, and later glBufferData calls are seen
    // without setting it again.
    glBindVertexArray(_billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, _billboardBuffer);
    SetVertexLayout(sizeof(BillboardVertex), offsetof(BillboardVertex, position),
                    static_cast<std::size_t>(-1), offsetof(BillboardVertex, color),
                    offsetof(BillboardVertex, uv));
    // Billboards face the camera: the shader's normal is never looked at.
    glVertexAttrib3f(kNormal, 0.0f, 0.0f, -1.0f);
    // The index buffer binding belongs to the vertex array too, so it has to be made before the
    // array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
    glBindVertexArray(0);
    UI::DefaultFonts::LoadShipped();
    _canvases = std::make_unique<GlCanvasDrawer>();
    SetCurrent(this);
}

// The context must still be current, since everything is released through GL. What is made on
// demand (the instance buffer, the framebuffer and its two renderbuffers) may still be 0, which
// the delete calls ignore.
GlRenderer::~GlRenderer() {
    ClearCurrent(this);
    _canvases.reset();
    for (auto& [id, program] : _programs) {
        glDeleteProgram(program.id);
    }
    for (auto& [id, mesh] : _meshes) {
        DeleteCopy(mesh);
    }
    for (auto& [id, texture] : _textures) {
        glDeleteTextures(1, &texture.id);
    }
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_billboardVao);
    glDeleteBuffers(1, &_billboardBuffer);
    glDeleteBuffers(1, &_quadIndexBuffer);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);
}

// Draws one frame into whatever framebuffer is bound: the cameras in RenderOrder's order, the
// interface over them, then the overlay. The frame number goes up first, so that the copies used
// from here on are stamped with the new number, against which their age is measured later.
void GlRenderer::Render(int width, int height) {
    ++_frame;
    ReleaseGone();
    _stats = RenderStats();
    // The last frame ended in a swap or a read-back, which handed everything over.
    _trianglesSinceHandOver = 0;
    if (const Light* sun = Light::Main()) {
        _lightDirection = sun->Direction();
        const Color c = sun->GetColor();
        _lightColor = glm::vec3(c.r, c.g, c.b) * sun->Intensity();
    } else {
        // The direction stays a unit vector even without a light, so a shader can still normalise
        // it; the zero colour is what turns the light off.
        _lightDirection = glm::vec3(0.0f, -1.0f, 0.0f);
        _lightColor = glm::vec3(0.0f);
    }
    // glClear ignores the viewport and obeys the scissor. Without this test the clear of a camera
    // covering a corner would wipe what the cameras before it drew elsewhere.
    glEnable(GL_SCISSOR_TEST);
    for (const Camera* camera : RenderOrder::Cameras()) {
        DrawCamera(*camera, width, height);
    }
    // No camera drew, because there is none or because each viewport came to no pixels, so nothing
    // has cleared the target. Black goes under the interface in place of old contents.
    if (_stats.cameras == 0 && width > 0 && height > 0) {
        glScissor(0, 0, width, height);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    _canvases->Draw(width, height, _frame, _stats);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (_overlay) {
        _overlay(width, height);
    }
    // Idle copies are looked for once in 60 frames, so they go a little after the limit: one last
    // used at frame 10 is 290 frames old at frame 300 and stays, and is released at frame 360.
    if (_frame % 60 == 0) {
        ReleaseUnused();
        _canvases->ReleaseUnused(_frame, kReleaseAfterFrames);
    }
}

void GlRenderer::DrawCamera(const Camera& camera, int width, int height) {
    const Rect v = camera.ViewportRect();
    // The viewport is given in fractions of the target and cut down to whole pixels: x 0.25 and
    // width 0.5 on a target 1280 wide give 320 and 640.
    const GLint x = static_cast<GLint>(v.x * width), y = static_cast<GLint>(v.y * height);
    const GLsizei w = static_cast<GLsizei>(v.width * width), h = static_cast<GLsizei>(v.height * height);
    // Left before the camera is counted: Render takes a count of zero to mean that the target was
    // not cleared.
    if (w <= 0 || h <= 0) {
        return;
    }
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear writes depth only while the depth mask is on, and a shader without depth writes in
    // the previous camera's view may have left it off.
    glDepthMask(GL_TRUE);

    const std::shared_ptr<Material>& sky = RenderSettings::Skybox();
    const bool drawSky = camera.ClearFlags() == CameraClearFlags::Skybox && sky != nullptr;
    switch (camera.ClearFlags()) {
        // A camera with a sky clears its colour as well, so the view is still filled when no sky
        // material is set or its program did not build.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color c = camera.BackgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // The same list is rebuilt for each camera, so its items and its matrices hold only until the
    // next Build.
    _list.Build(camera);
    ++_stats.cameras;
    _stats.culled += _list.CulledCount();
    DrawWorld(drawSky ? sky.get() : nullptr);
}

// Both plans are made before anything is uploaded, because PlanDraws appends to the one _instances
// list and the runs of both point into the one buffer filled from it. Transparent items come last,
// since blending needs what lies behind them to be in the target already.
void GlRenderer::DrawWorld(const Material* sky) {
    // The camera's matrices and the light are sent when a program becomes the current one.
    // Forgetting it here makes each view send its own, even when it starts with the program that
    // the last view ended with; the canvas drawer may also have bound another one since.
    _currentProgram = nullptr;
    _currentMaterial = nullptr;
    _instances.clear();
    PlanDraws(_list.Opaque(), true, _opaquePlan);
    PlanDraws(_list.Transparent(), false, _transparentPlan);
    UploadBillboards();
    UploadInstances();
    DrawItems(_list.Opaque(), _opaquePlan);
    // After the opaque things, at the far plane behind the depth test: it fills only what they left
    // open instead of the whole view under them.
    if (sky != nullptr) {
        DrawSky(*sky);
    }
    DrawItems(_list.Transparent(), _transparentPlan);
}

// Draws a single triangle with no vertex arrays, so the sky's vertex shader has to place the three
// corners by itself. Nothing is drawn or counted when the program did not build.
void GlRenderer::DrawSky(const Material& sky) {
    if (!UseMaterial(sky)) {
        return;
    }
    ApplyState(sky.GetShader());
    const glm::mat4 inverse = glm::inverse(_list.ViewProjection());
    // A shader that does not use this uniform has location -1 for it, which GL ignores.
    glUniformMatrix4fv(_currentProgram->inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    ++_stats.triangles;
    // What comes next sets its own program and state again.
    _currentMaterial = nullptr;
}

// Sets each state it needs on or off explicitly, without relying on what was left: the canvas
// drawer changes the same depth, culling and blending state.
void GlRenderer::ApplyState(const Shader& shader) {
    const ShaderRenderState& state = shader.State();
    glEnable(GL_DEPTH_TEST);
    // Less or equal, not less: the sky lies at the far plane, at the same depth of 1 that the
    // clear wrote, and has to pass there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    if (state.cull == CullMode::Back) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Our triangles wind clockwise seen from the front (left-handed axes).
        glFrontFace(GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (state.blend == BlendMode::Alpha) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's alpha adds up as coverage. Alpha 0.5 over
        // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; with the colour's factors it would stay at 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// Leaves the items where they are and produces an order of indices, then runs over that order. A
// run of several items gets its matrices appended to _instances, and a run of one gets them as
// uniforms when it is drawn. Transparent items are passed without keepMeshesTogether: they must
// blend in the list's order, so only items that are neighbours already can share a run.
void GlRenderer::PlanDraws(const std::vector<DrawItem>& items, bool keepMeshesTogether, DrawPlan& plan) {
    const int count = static_cast<int>(items.size());
    plan.order.resize(items.size());
    for (int i = 0; i < count; ++i) {
        plan.order[i] = i;
    }
    const auto sameDraw = [&](const DrawItem& a, const DrawItem& b) {
        // An item without a mesh is a stretch of billboards and matches nothing, so it is always a
        // group and a run of its own.
        return a.mesh != nullptr && a.mesh == b.mesh && a.material == b.material &&
               a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
    };
    // Two items are neighbours in any case, so sorting could not bring them closer.
    if (keepMeshesTogether && count > 2) {
        // The list comes by queue, material, then near to far; a material's items are next to each
        // other. Each group of one mesh, range of it and material takes the place of its nearest item
        // (the first in the list), keeping the queues, the materials and the groups near to far.
        std::sort(plan.order.begin(), plan.order.end(), [&](int a, int b) {
            // This first sort only brings equal items together. Comparing by address gives an
            // order that may differ from one start of the program to the next, but the second sort
            // replaces it using places in the list alone, so the addresses do not affect the final
            // order.
            const DrawItem& x = items[a];
            const DrawItem& y = items[b];
            if (x.material != y.material) {
                return x.material < y.material;
            }
            if (x.mesh != y.mesh) {
                return x.mesh < y.mesh;
            }
            if (x.firstIndex != y.firstIndex || x.indexCount != y.indexCount) {
                return x.firstIndex != y.firstIndex ? x.firstIndex < y.firstIndex : x.indexCount < y.indexCount;
            }
            // Keeps equal items in list order, so the first one met in the loop below, the leader,
            // is the nearest of its group.
            return a < b;
        });
        // Both are indexed by an item's place in the list, not by its place in the order. A
        // group's size is held at its leader's index only, so it has to be read through
        // _groupLeader.
        _groupLeader.resize(items.size());
        _groupSize.assign(items.size(), 0);
        int leader = -1;
        for (int k = 0; k < count; ++k) {
            const int i = plan.order[k];
            if (leader < 0 || !sameDraw(items[leader], items[i])) {
                leader = i;
            }
            _groupLeader[i] = leader;
            ++_groupSize[leader];
        }
        // Where each material's items begin in the list.
        _blockStart.resize(items.size());
        for (int i = 0; i < count; ++i) {
            // A block is named by the index of its first item: materials A A B B B in one queue
            // give 0 0 2 2 2. Comparing these numbers keeps the blocks in the order of the list.
            const bool sameBlock = i > 0 && items[i].material == items[i - 1].material &&
                                   items[i].queue == items[i - 1].queue;
            _blockStart[i] = sameBlock ? _blockStart[i - 1] : i;
        }
        // In each material's block, the groups of several come first, then the ones alone, each
        // near to far: a driver switching between a shader's instanced and plain programs does it
        // once a material instead of at every other draw. The order does not depend on whether
        // instanced draws are on, so the picture does not either.
        std::sort(plan.order.begin(), plan.order.end(), [&](int a, int b) {
            // Traced for one block with meshes P Q P R: the leaders are 0 1 0 3, the group of item
            // 0 has two members and the others one, so the order becomes 0 2 1 3.
            if (_blockStart[a] != _blockStart[b]) {
                return _blockStart[a] < _blockStart[b];
            }
            const bool aloneA = _groupSize[_groupLeader[a]] == 1, aloneB = _groupSize[_groupLeader[b]] == 1;
            if (aloneA != aloneB) {
                // Exactly one of the two is alone here, and a goes first when that one is b.
                return aloneB;
            }
            if (_groupLeader[a] != _groupLeader[b]) {
                return _groupLeader[a] < _groupLeader[b];
            }
            return a < b;
        });
    }

    plan.runs.clear();
    for (int k = 0; k < count;) {
        const DrawItem& item = items[plan.order[k]];
        int end = k + 1;
        // When one of these conditions fails, the run stays at one item, though its equals still
        // follow it in the order.
        const bool canInstance = _instancedDraws && item.mesh != nullptr &&
                                 item.material->GetShader().HasInstancedVariant();
        if (canInstance) {
            while (end < count && sameDraw(item, items[plan.order[end]])) {
                ++end;
            }
        }
        Run run;
        run.first = k;
        run.count = end - k;
        if (run.count > 1) {
            // Counted in instances, not floats: if earlier runs of either plan left 50 floats in
            // the list, this run starts at instance 2.
            run.firstInstance = static_cast<int>(_instances.size() / kInstanceFloats);
            for (int m = k; m < end; ++m) {
                const glm::mat4& model = items[plan.order[m]].model;
                // The inverse transpose keeps normals at right angles to their surface under
                // uneven scaling: a scale of (2, 1, 1) becomes (0.5, 1, 1). The result need not
                // keep normals at unit length.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
                const float* a = glm::value_ptr(model);
                const float* b = glm::value_ptr(normalMatrix);
                // The model matrix has to go in before the normal matrix, because BindInstances
                // looks for the normal columns from float 16 on.
                _instances.insert(_instances.end(), a, a + 16);
                _instances.insert(_instances.end(), b, b + 9);
            }
        }
        plan.runs.push_back(run);
        k = end;
    }
}

// One upload serves both plans of a view. With no instances the buffer is not even created, and no
// run will ask for it.
void GlRenderer::UploadInstances() {
    if (_instances.empty()) {
        return;
    }
    if (_instanceBuffer == 0) {
        glGenBuffers(1, &_instanceBuffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    UploadToGrowingBuffer(_instanceCapacity, _instances.data(), _instances.size() * sizeof(float));
}

// GL ES 3.0 has no draw call that takes a first instance, so the attribute pointers are moved to
// the run's start instead. The stride is 100 bytes: instance 2 starts at byte 200 and its normal
// matrix at 200 + 16 * 4 = 264. The pointers go into the vertex array bound now, so the mesh's
// array must be bound before the call.
void GlRenderer::BindInstances(int firstInstance) {
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    const std::size_t base = static_cast<std::size_t>(firstInstance) * stride;
    auto at = [base](int floats) { return reinterpret_cast<const void*>(base + floats * sizeof(float)); };
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kInstanceModel + column);
        glVertexAttribPointer(kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride, at(column * 4));
        // A divisor of 1 moves to the next matrix once an instance; without it each vertex would
        // read another one.
        glVertexAttribDivisor(kInstanceModel + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(kInstanceNormal + column);
        glVertexAttribPointer(kInstanceNormal + column, 3, GL_FLOAT, GL_FALSE, stride, at(16 + column * 3));
        glVertexAttribDivisor(kInstanceNormal + column, 1);
    }
}

// Flushes once enough triangles have been queued, so that the driver can start on them while the
// rest of the frame is still being issued. A limit of zero or less turns this off. With a limit of
// 1000, draws of 600 and 500 triangles flush after the second, and the count starts again from 0.
void GlRenderer::HandOverIfDue(int triangles) {
    _trianglesSinceHandOver += triangles;
    if (_handOverTriangles > 0 && _trianglesSinceHandOver >= _handOverTriangles) {
        glFlush();
        _trianglesSinceHandOver = 0;
    }
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items, const DrawPlan& plan) {
    for (const Run& run : plan.runs) {
        // The first item speaks for the whole run, as its members share mesh, index range and
        // material and differ in their matrices only.
        const DrawItem& item = items[plan.order[run.first]];
        const bool instanced = run.firstInstance >= 0;
        // Has to be worked out before UseMaterial, which replaces _currentMaterial. It compares
        // shaders and not programs: the variants of one shader share its render state, so going
        // from plain to instanced needs no ApplyState.
        const bool newProgram = _currentMaterial == nullptr ||
                                _currentMaterial->SharedShader().get() != item.material->SharedShader().get();
        // A material whose program did not build drops its whole run, and the others are still
        // drawn.
        if (!UseMaterial(*item.material, instanced)) {
            continue;
        }
        if (newProgram) {
            ApplyState(item.material->GetShader());
        }
        const Program& program = *_currentProgram;
        if (item.mesh != nullptr) {
            GpuMesh& mesh = MeshFor(*item.mesh);
            // The item's range of the copy's indices, kept inside what the copy holds.
            const int first = std::clamp(item.firstIndex, 0, mesh.indexCount);
            // With 300 indices in the copy, a range of 90 from index 240 is cut to 60. A mesh that
            // failed its check has a copy with no indices and is skipped just below.
            const int count = std::min(item.indexCount, mesh.indexCount - first);
            if (count <= 0) {
                continue;
            }
            glBindVertexArray(mesh.vao);
            // 36 indices in a run of 5 items count as 36 / 3 * 5 = 60 triangles.
            const int triangles = count / 3 * run.count;
            const void* offset = reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(uint32_t));
            if (instanced) {
                BindInstances(run.firstInstance);
                glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, run.count);
            } else {
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
                glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
                glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
                glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
            }
            _stats.triangles += triangles;
            ++_stats.drawCalls;
            HandOverIfDue(triangles);
        } else {
            // The list's billboard corners are in world space already, so the model matrix must
            // change nothing. It still has to be sent, since the program may hold the matrix of
            // the last mesh drawn with it.
            const glm::mat4 identity(1.0f);
            const glm::mat3 normalIdentity(1.0f);
            glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(identity));
            glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalIdentity));
            glBindVertexArray(_billboardVao);
            // A byte offset into the index buffer: six indices of four bytes a quad, so quad 10
            // starts at byte 240.
            const auto offset = static_cast<std::size_t>(item.firstQuad) * 6 * sizeof(uint32_t);
            glDrawElements(GL_TRIANGLES, item.quadCount * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(offset));
            _stats.triangles += item.quadCount * 2;
            ++_stats.drawCalls;
            HandOverIfDue(item.quadCount * 2);
        }
    }
}

// Works in two steps, each skipped when nothing changed: the program with the uniforms that hold
// for the whole view, then the material's own values. Returns false with the current program and
// material untouched when the program did not build. The model matrices are left to the caller,
// who must send them after this call because uniforms go to the program in use.
bool GlRenderer::UseMaterial(const Material& material, bool instanced) {
    const Shader& shader = material.GetShader();
    Program& program = ProgramFor(shader, shader.HasUntexturedVariant() && !material.SamplesAnyTexture(),
                                  instanced && shader.HasInstancedVariant());
    if (!program.valid) {
        return false;
    }
    if (&program != _currentProgram) {
        glUseProgram(program.id);
        _currentProgram = &program;
        // Uniform values are kept by each program separately, so a material moving from the plain
        // to the instanced program has to send its values again.
        _currentMaterial = nullptr;
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(_list.ViewProjection()));
        const glm::vec3 eye = _list.CameraPosition();
        glUniform3f(program.cameraPosition, eye.x, eye.y, eye.z);
        glUniform3f(program.lightDirection, _lightDirection.x, _lightDirection.y, _lightDirection.z);
        glUniform3f(program.lightColor, _lightColor.x, _lightColor.y, _lightColor.z);
    }
    // The same address is not enough: a material edited since its last use has a new version, and
    // its values are sent again.
    if (_currentMaterial == &material && _currentMaterialVersion == material.Version()) {
        return true;
    }
    _currentMaterial = &material;
    _currentMaterialVersion = material.Version();

    // Three lists run in step here: property i of the shader has its location in
    // program.properties[i] and its value in values[i].
    const std::vector<ShaderProperty>& declared = material.GetShader().Properties();
    const std::vector<Material::Slot>& values = material.DeclaredValues();
    int unit = 0;
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const int location = program.properties[i];
        // This variant of the program does not use the property. Skipping it also keeps texture
        // units for the textures that are really sampled.
        if (location < 0) {
            continue;
        }
        const glm::vec4& v = values[i].value;
        switch (declared[i].type) {
            case ShaderPropertyType::Float:
                glUniform1f(location, v.x);
                break;
            case ShaderPropertyType::Vector:
            case ShaderPropertyType::Color:
                glUniform4f(location, v.x, v.y, v.z, v.w);
                break;
            case ShaderPropertyType::Texture: {
                const Texture& texture =
                    values[i].texture != nullptr ? *values[i].texture : *Texture::White();
                // The unit is selected before TextureFor runs, because an upload in there binds
                // the texture to the active unit; otherwise it would replace a texture bound for
                // an earlier property.
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
                glUniform1i(location, unit);
                ++unit;
                break;
            }
        }
    }
    return true;
}

GlRenderer::Program& GlRenderer::ProgramFor(const Shader& shader, bool untextured, bool instanced) {
    // Leaves four keys to each shader: id 7 has 28 for the plain program, 29 untextured, 30
    // instanced and 31 for both.
    const uint64_t key = shader.Id() * 4 + (untextured ? 1 : 0) + (instanced ? 2 : 0);
    auto found = _programs.find(key);
    if (found != _programs.end()) {
        return found->second;
    }
    // The entry is made before the build and stays when the build fails, so a shader with an error
    // is compiled and logged once and not at every draw.
    Program& program = _programs[key];
    std::string vertex = shader.VertexSource();
    std::string fragment = shader.FragmentSource();
    std::string name = shader.Name();
    struct Variant {
        bool on;
        std::string_view define;
        const char* label;
    };
    // Both stages get the same define, so that what they pass to each other stays matched. The
    // label tells the variants apart in the log: one with both on ends in "(untextured)
    // (instanced)".
    for (const Variant& variant : {Variant{untextured, Shader::kUntexturedDefine, " (untextured)"},
                                   Variant{instanced, Shader::kInstancedDefine, " (instanced)"}}) {
        if (variant.on) {
            vertex = Shader::WithDefine(vertex, variant.define);
            fragment = Shader::WithDefine(fragment, variant.define);
            name += variant.label;
        }
    }
    program.id = BuildGlProgram(vertex, fragment, name);
    if (program.id == 0) {
        return program;
    }
    program.model = glGetUniformLocation(program.id, "u_Model");
    program.viewProjection = glGetUniformLocation(program.id, "u_ViewProjection");
    program.normalMatrix = glGetUniformLocation(program.id, "u_NormalMatrix");
    program.cameraPosition = glGetUniformLocation(program.id, "u_CameraPosition");
    program.lightDirection = glGetUniformLocation(program.id, "u_LightDirection");
    program.lightColor = glGetUniformLocation(program.id, "u_LightColor");
    program.inverseViewProjection = glGetUniformLocation(program.id, "u_InverseViewProjection");
    // A location of -1 is stored as well, since leaving it out would shift the ones after it away
    // from their property's index.
    for (const ShaderProperty& property : shader.Properties()) {
        program.properties.push_back(glGetUniformLocation(program.id, property.name.c_str()));
    }
    program.valid = true;
    return program;
}

// Gives the mesh's copy, building it again when the mesh's version has moved on. The use is
// stamped even when nothing is rebuilt, which is what keeps a mesh drawn every frame from being
// released as idle.
GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.Id()];
    gpu.lastUsed = _frame;
    if (gpu.version == mesh.Version()) {
        return gpu;
    }
    // Taken before the check below, so a mesh that fails it is reported once a version and not at
    // every draw.
    gpu.version = mesh.Version();
    // Does not keep the mesh alive; it is how ReleaseMeshCopies finds out that the mesh is gone.
    gpu.mesh = mesh.Lifetime();
    if (!mesh.IsValid()) {
        Logger::Write(LogType::Warning, "Mesh '" + mesh.Name() + "' is not drawn: its lists do not match");
        // With no indices DrawItems passes over the copy. Buffers from an earlier version stay and
        // are filled again once the mesh is valid.
        gpu.indexCount = 0;
        return gpu;
    }
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    std::vector<MeshVertex> vertices(mesh.Positions().size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& out = vertices[i];
        const glm::vec3 p = mesh.Positions()[i];
        // An empty list means that the mesh lacks this attribute, and each vertex gets a fixed
        // value. A list that is there is read by the position's index, which is why the mesh had
        // to pass IsValid first.
        const glm::vec3 n = mesh.Normals().empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : mesh.Normals()[i];
        const Color c = mesh.Colors().empty() ? Color::White() : mesh.Colors()[i];
        const glm::vec2 uv = mesh.Uvs().empty() ? glm::vec2(0.0f) : mesh.Uvs()[i];
        out = MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
    }
    // The GPU copy shades each distinct corner once; the mesh itself keeps its own lists.
    // In the clusters' order, so the draw list can draw the part of a large mesh in view.
    std::vector<uint32_t> indices = mesh.DrawIndices();
    // Comes before both uploads, so that the indices sent to the GPU refer to the merged vertices.
    WeldIdenticalVertices(vertices, indices);
    // Bound before the buffers, because the attribute layout and the index buffer are recorded in
    // whichever vertex array is bound.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    SetVertexLayout(sizeof(MeshVertex), offsetof(MeshVertex, position), offsetof(MeshVertex, normal),
                    offsetof(MeshVertex, color), offsetof(MeshVertex, uv));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    return gpu;
}

// Binds the texture to the active unit only when it uploads; with an unchanged version it just
// returns the name. The caller therefore binds the result itself in either case.
uint32_t GlRenderer::TextureFor(const Texture& texture) {
    GpuTexture& gpu = _textures[texture.Id()];
    gpu.lastUsed = _frame;
    if (gpu.version == texture.Version()) {
        return gpu.id;
    }
    gpu.version = texture.Version();
    if (gpu.id == 0) {
        glGenTextures(1, &gpu.id);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool bilinear = texture.Filter() == TextureFilter::Bilinear;
    if (bilinear) {
        UploadMipmapped(GL_RGBA8, GL_RGBA, texture.Width(), texture.Height(), texture.Pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.Pixels().data());
    }
    // The filter has to match what was uploaded: a texture with level 0 alone is incomplete under
    // a mipmapped filter and would not show its picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.id;
}

// Fills the vertices anew for each view, while the indices follow a pattern that depends on the
// number of quads alone and are rewritten only when more quads come than ever before. Wanting 130
// with room for 100 makes room for 200 quads, 1200 indices.
void GlRenderer::UploadBillboards() {
    const std::vector<BillboardVertex>& vertices = _list.BillboardVertices();
    if (vertices.empty()) {
        return;
    }
    const int quads = static_cast<int>(vertices.size() / 4);
    if (quads > _quadIndexCapacity) {
        // Grows by doubling, so this happens a handful of times in a run.
        _quadIndexCapacity = std::max(quads, _quadIndexCapacity * 2);
        std::vector<uint32_t> indices(static_cast<std::size_t>(_quadIndexCapacity) * 6);
        for (int q = 0; q < _quadIndexCapacity; ++q) {
            // Quad 3 owns vertices 12 to 15 and gets the triangles 12 15 14 and 12 14 13.
            const uint32_t base = static_cast<uint32_t>(q) * 4;
            // Clockwise as the camera sees the quad, like every front face.
            const uint32_t quad[6] = {base, base + 3, base + 2, base, base + 2, base + 1};
            std::memcpy(&indices[static_cast<std::size_t>(q) * 6], quad, sizeof(quad));
        }
        // The index buffer is bound into the current vertex array, so the billboards' own has to
        // be current; otherwise a mesh's array could end up with these indices.
        glBindVertexArray(_billboardVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    // The array buffer binding is not part of a vertex array, so none needs to be bound to write
    // the vertices.
    glBindBuffer(GL_ARRAY_BUFFER, _billboardBuffer);
    UploadToGrowingBuffer(_billboardCapacity, vertices.data(), vertices.size() * sizeof(BillboardVertex));
}

void GlRenderer::DeleteCopy(const GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
}

// Frees the copies whose mesh no longer exists and, with idleToo, those of living meshes not drawn
// for more than kReleaseAfterFrames frames. Nothing is lost in the second case: MeshFor makes the
// copy again when the mesh is next drawn.
void GlRenderer::ReleaseMeshCopies(bool idleToo) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        const GpuMesh& copy = it->second;
        if (copy.mesh.expired() || (idleToo && _frame - copy.lastUsed > kReleaseAfterFrames)) {
            DeleteCopy(copy);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::ReleaseGone() {
    ReleaseMeshCopies(false);
}

// Textures are judged by age alone, having no handle here that tells when the texture is gone, so
// the copy of a destroyed one stays until it has been idle long enough.
void GlRenderer::ReleaseUnused() {
    ReleaseMeshCopies(true);
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsed > kReleaseAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// On success the offscreen framebuffer is left bound for the caller to draw into, and
// ReadImageTarget unbinds it. An empty size is refused before GL is touched, and an incomplete
// target puts framebuffer 0 back.
bool GlRenderer::BindImageTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    if (_framebuffer == 0) {
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_colorBuffer);
        glGenRenderbuffers(1, &_depthBuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Storage is made again only when the size changes, so pictures of one size taken in a row
    // reuse it.
    if (width != _framebufferWidth || height != _framebufferHeight) {
        glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
        _framebufferWidth = width;
        _framebufferHeight = height;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Logger::Write(LogType::Error, "The offscreen image target is not complete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    return true;
}

// Reads from the framebuffer bound now, so it has to follow a BindImageTarget of the image's size
// with the drawing in between. The pixels must already have room for width * height * 4 bytes.
// Framebuffer 0 is bound afterwards.
void GlRenderer::ReadImageTarget(Image& image) {
    const int width = image.Width(), height = image.Height();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t>& pixels = image.Pixels();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads from the bottom row up; images keep the top row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Kept: pictures taken frame after frame allocate nothing.
    std::vector<uint8_t>& swap = _rowSwap;
    swap.resize(row);
    // Only half the rows are walked, each swapped with its mirror: of 5 rows, 0 goes with 4 and 1
    // with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * row;
        uint8_t* bottom = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

// Takes a complete frame through Render, so it also moves the frame number on, replaces the
// statistics and calls the overlay.
bool GlRenderer::RenderToImage(Image& image) {
    if (!BindImageTarget(image.Width(), image.Height())) {
        return false;
    }
    Render(image.Width(), image.Height());
    ReadImageTarget(image);
    return true;
}

// Draws one camera's view under the given light, with no sky, interface or overlay. The frame
// number does not move, so the copies used are stamped with the current frame. The light and the
// statistics are members that the drawing code reads and adds to, so they are set aside first and
// put back at the end.
bool GlRenderer::RenderViewToImage(const Camera& camera, const ViewLight& light, Image& image) {
    const int width = image.Width(), height = image.Height();
    if (!BindImageTarget(width, height)) {
        return false;
    }
    // Pictures are often drawn many to a frame, each of things made for it and gone after it.
    ReleaseGone();
    const RenderStats screenStats = _stats;
    const glm::vec3 screenLightDirection = _lightDirection, screenLightColor = _lightColor;
    _lightDirection = light.direction;
    _lightColor = glm::vec3(light.color.r, light.color.g, light.color.b);

    // The view fills the whole image: the camera's viewport rectangle and clear flags are not
    // looked at on this path.
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glDepthMask(GL_TRUE);
    const Color c = camera.BackgroundColor();
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Replaces the contents of the list that DrawCamera uses too, so this must not be called while
    // a camera of the screen is being drawn.
    _list.Build(camera);
    DrawWorld(nullptr);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    ReadImageTarget(image);
    // The read-back waited for all of it.
    _trianglesSinceHandOver = 0;

    // The screen's frame keeps its own figures and light.
    _stats = screenStats;
    _lightDirection = screenLightDirection;
    _lightColor = screenLightColor;
    return true;
}

}  // namespace Engine
