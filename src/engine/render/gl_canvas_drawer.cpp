// Uploading and drawing the interface's batches.
#include "engine/render/gl_canvas_drawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/logger.h"
#include "engine/input/screen.h"
#include "engine/render/gl_program.h"
#include "engine/render/mip_levels.h"
#include "engine/ui/font.h"

namespace Engine {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = vec4(a_Color.rgb * a_Color.a, a_Color.a);
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One texture a draw call and one plain sample a pixel: this runs for every interface pixel, and a
// software rasteriser pays for each texture read and each branch side on all of them. Font atlases
// read as premultiplied white through their texture swizzle (coverage in all four channels).
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    o_Color = texture(u_Texture, v_Uv) * v_Color;
}
)";

// Plain colour (panels' fills, dimmers, bars): the cheapest pixel there is.
constexpr const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    o_Color = v_Color;
}
)";

// What a sprite atlas is unpacked into for its upload, a band of rows at a time.
constexpr int kUploadBandBytes = 256 * 1024;

// Mipmap levels of the font atlas: below the fifth a glyph is a smudge, and bleeding begins.
constexpr GLint kFontMaxLevel = 4;

void SetSampling(GLint minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Screen pixels to target pixels, rounded to the nearest edge.
void SetScissor(const Rect& clip, float scaleX, float scaleY) {
    const long left = std::lround(clip.xMin() * scaleX);
    const long bottom = std::lround(clip.yMin() * scaleY);
    const long right = std::lround(clip.xMax() * scaleX);
    const long top = std::lround(clip.yMax() * scaleY);
    glScissor(static_cast<GLint>(left), static_cast<GLint>(bottom),
              static_cast<GLsizei>(std::max(0L, right - left)),
              static_cast<GLsizei>(std::max(0L, top - bottom)));
}

}  // namespace

GlCanvasDrawer::GlCanvasDrawer() {
    _program = BuildGlProgram(kVertex, kFragment, "Interface");
    _plainProgram = BuildGlProgram(kVertex, kPlainFragment, "Interface (plain colour)");
    if (_program != 0 && _plainProgram != 0) {
        _screenSizeLocation = glGetUniformLocation(_program, "u_ScreenSize");
        _textureLocation = glGetUniformLocation(_program, "u_Texture");
        _plainScreenSizeLocation = glGetUniformLocation(_plainProgram, "u_ScreenSize");
    } else {
        // Both or neither: a frame drawn half would be worse than none.
        glDeleteProgram(_program);
        glDeleteProgram(_plainProgram);
        _program = 0;
        _plainProgram = 0;
    }
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    const auto stride = static_cast<GLsizei>(sizeof(UI::UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UI::UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UI::UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UI::UiVertex, colour)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetSampling(GL_NEAREST);
}

GlCanvasDrawer::~GlCanvasDrawer() {
    for (auto& [key, texture] : _textures) {
        glDeleteTextures(1, &texture.id);
    }
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
    glDeleteProgram(_plainProgram);
}

void GlCanvasDrawer::Draw(int width, int height, int64_t frame, RenderStats& stats) {
    _builder.Build();
    const std::vector<UI::UiBatch>& batches = _builder.Batches();
    if (batches.empty() || _program == 0 || width <= 0 || height <= 0) {
        return;
    }
    const float screenWidth = static_cast<float>(Screen::Width());
    const float screenHeight = static_cast<float>(Screen::Height());
    const float scaleX = static_cast<float>(width) / screenWidth;
    const float scaleY = static_cast<float>(height) / screenHeight;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    _singleSample = samples <= 1;
    _targetScale = {scaleX, scaleY};
    BuildRuns();
    UploadVertices();
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_plainProgram);
    glUniform2f(_plainScreenSizeLocation, screenWidth, screenHeight);
    glUseProgram(_program);
    glUniform2f(_screenSizeLocation, screenWidth, screenHeight);
    glUniform1i(_textureLocation, 0);
    uint32_t program = _program;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    // What unit 0 holds, so that a texture used by consecutive runs is not bound again.
    uint32_t bound = 0;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const UI::UiBatch& batch = batches[b];
        if (batch.indexCount == 0) {
            continue;
        }
        if (batch.clipped) {
            SetScissor(batch.clip, scaleX, scaleY);
        } else {
            glScissor(0, 0, width, height);
        }
        std::array<uint32_t, UI::UiBatch::kMaxSlots> ids{};
        for (int s = 0; s < batch.slotCount; ++s) {
            ids[static_cast<std::size_t>(s)] = TextureFor(batch.slots[static_cast<std::size_t>(s)], frame);
        }
        // TextureFor binds what it uploads.
        bound = 0;
        for (int r = _batchRuns[b]; r < _batchRuns[b + 1]; ++r) {
            const Run& run = _runs[static_cast<std::size_t>(r)];
            const uint32_t wanted = run.plain ? _plainProgram : _program;
            if (wanted != program) {
                glUseProgram(wanted);
                program = wanted;
            }
            const uint32_t id = ids[std::min<std::size_t>(run.slot, UI::UiBatch::kMaxSlots - 1)];
            if (!run.plain && id != bound) {
                glBindTexture(GL_TEXTURE_2D, id);
                bound = id;
            }
            const auto offset = static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(uint32_t);
            glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
            ++stats.uiDrawCalls;
        }
        ++stats.uiBatches;
        stats.uiQuads += batch.QuadCount();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

namespace {

// Pixels are covered where their centres (half-way between whole target pixels) fall; a line further
// than this from every centre passes between them. A 64th of a pixel leaves room for the rounding of
// the screen-to-target scale and for the rasteriser snapping corners to its subpixel grid.
constexpr float kCentreMargin = 1.0f / 64.0f;

bool ClearOfCentres(float targetPixels) {
    const float fraction = targetPixels - std::floor(targetPixels);
    return std::abs(fraction - 0.5f) > kCentreMargin;
}

}  // namespace

bool GlCanvasDrawer::Apart(const Box& a, const Box& b) const {
    // Apart along an axis when a gap separates them, or when they only touch along a line that no
    // pixel centre lies on (with several samples a pixel every line may hold some, so touching is
    // overlapping then). A box that is not a number is apart from nothing: every comparison fails.
    const auto apartAlong = [&](int axis, float scale) {
        if (a.high[axis] < b.low[axis] || a.low[axis] > b.high[axis]) {
            return true;
        }
        if (!_singleSample) {
            return false;
        }
        return (a.high[axis] == b.low[axis] && ClearOfCentres(a.high[axis] * scale)) ||
               (a.low[axis] == b.high[axis] && ClearOfCentres(a.low[axis] * scale));
    };
    return apartAlong(0, _targetScale.x) || apartAlong(1, _targetScale.y);
}

void GlCanvasDrawer::BuildRuns() {
    const std::vector<UI::UiVertex>& vertices = _builder.Vertices();
    const std::vector<UI::UiBatch>& batches = _builder.Batches();
    const auto quads = static_cast<std::size_t>(_builder.QuadCount());
    _runs.clear();
    _batchRuns.clear();
    _quads.resize(quads);
    _ordered.resize(vertices.size());
    for (const UI::UiBatch& batch : batches) {
        const int begin = static_cast<int>(_runs.size());
        _batchRuns.push_back(begin);
        const int end = batch.FirstQuad() + batch.QuadCount();
        for (int quad = batch.FirstQuad(); quad < end; ++quad) {
            const UI::UiVertex* corners = &vertices[static_cast<std::size_t>(quad) * 4];
            const uint32_t slot = corners[0].slot;
            // Plain quads read a white texel (a plain slot's, or a font's covered ones, the same at all
            // four corners); they are drawn with no texture at all.
            const UI::UiTextureKind kind = batch.slots[std::min<std::size_t>(slot, UI::UiBatch::kMaxSlots - 1)].kind;
            const bool plain = kind == UI::UiTextureKind::Plain ||
                               (kind == UI::UiTextureKind::Font && corners[0].uv == corners[2].uv);
            QuadPlace& place = _quads[static_cast<std::size_t>(quad)];
            place.box.low = corners[0].position;
            place.box.high = corners[0].position;
            for (int i = 1; i < 4; ++i) {
                place.box.low = glm::min(place.box.low, corners[i].position);
                place.box.high = glm::max(place.box.high, corners[i].position);
            }
            // The latest run of the same kind that the quad can join without passing over a quad it
            // overlaps. A run's box rules most runs out at once; only a run whose box the quad meets
            // has its quads looked at one by one.
            int target = -1;
            for (int r = static_cast<int>(_runs.size()) - 1; r >= begin; --r) {
                const Run& run = _runs[static_cast<std::size_t>(r)];
                if (run.slot == slot && run.plain == plain) {
                    target = r;
                    break;
                }
                if (Apart(place.box, run.box)) {
                    continue;
                }
                bool blocked = false;
                for (int other = run.lastQuad; other >= 0 && !blocked;
                     other = _quads[static_cast<std::size_t>(other)].previousInRun) {
                    const QuadPlace& o = _quads[static_cast<std::size_t>(other)];
                    blocked = !Apart(place.box, o.box);
                }
                if (blocked) {
                    break;
                }
            }
            if (target < 0) {
                target = static_cast<int>(_runs.size());
                _runs.push_back({slot, plain, place.box});
            }
            Run& run = _runs[static_cast<std::size_t>(target)];
            run.box.low = glm::min(run.box.low, place.box.low);
            run.box.high = glm::max(run.box.high, place.box.high);
            ++run.quadCount;
            place.run = target;
            place.previousInRun = run.lastQuad;
            run.lastQuad = quad;
        }
        int next = batch.FirstQuad();
        for (std::size_t r = static_cast<std::size_t>(begin); r < _runs.size(); ++r) {
            _runs[r].firstQuad = next;
            next += _runs[r].quadCount;
        }
        for (int quad = batch.FirstQuad(); quad < end; ++quad) {
            Run& run = _runs[static_cast<std::size_t>(_quads[static_cast<std::size_t>(quad)].run)];
            std::copy_n(&vertices[static_cast<std::size_t>(quad) * 4], 4,
                        &_ordered[static_cast<std::size_t>(run.firstQuad + run.placed) * 4]);
            ++run.placed;
        }
    }
    _batchRuns.push_back(static_cast<int>(_runs.size()));
}

void GlCanvasDrawer::UploadVertices() {
    const std::vector<UI::UiVertex>& vertices = _ordered;
    const int quads = _builder.QuadCount();
    glBindVertexArray(_vao);
    if (quads > _quadCapacity) {
        // Grows by doubling, so this happens a handful of times in a run.
        _quadCapacity = std::max(quads, _quadCapacity * 2);
        std::vector<uint32_t> indices(static_cast<std::size_t>(_quadCapacity) * 6);
        for (int q = 0; q < _quadCapacity; ++q) {
            for (std::size_t i = 0; i < 6; ++i) {
                indices[static_cast<std::size_t>(q) * 6 + i] =
                    static_cast<uint32_t>(q) * 4 + UI::CanvasBatchBuilder::kQuadIndices[i];
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const std::size_t bytes = vertices.size() * sizeof(UI::UiVertex);
    if (bytes > _vertexCapacity) {
        _vertexCapacity = std::max(bytes, _vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glBindVertexArray(0);
}

uint32_t GlCanvasDrawer::TextureFor(const UI::UiTextureSlot& slot, int64_t frame) {
    const void* key = slot.TextureKey();
    if (key == nullptr) {
        return _white;
    }
    GpuTexture& gpu = _textures[key];
    gpu.lastUsed = frame;
    if (slot.kind == UI::UiTextureKind::Sprite) {
        if (gpu.id != 0) {
            return gpu.id;
        }
        const SpriteTexture& texture = *slot.sprite;
        if (!texture.HasAllPixels()) {
            Logger::Write(LogType::Error,
                          "Sprite atlas '" + texture.Name + "' has fewer pixels than its size");
            return _white;
        }
        gpu.sprite = slot.sprite;
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Blended as premultiplied colour: the straight pixels multiplied on their way to the GPU, a
        // band of rows at a time, so that the whole picture is never unpacked beside the GPU's copy.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width, texture.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        const int bandRows = std::max(1, kUploadBandBytes / (texture.Width * 4));
        std::vector<uint8_t> band(static_cast<std::size_t>(std::min(bandRows, texture.Height)) * texture.Width * 4);
        SpritePixelReader reader(texture);
        for (int row = 0; row < texture.Height; row += bandRows) {
            const int rows = std::min(bandRows, texture.Height - row);
            const std::span<uint8_t> piece(band.data(), static_cast<std::size_t>(rows) * texture.Width * 4);
            reader.Read(piece, true);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, texture.Width, rows, GL_RGBA, GL_UNSIGNED_BYTE, piece.data());
        }
        SetSampling(GL_LINEAR);
        return gpu.id;
    }
    const UI::Font& font = *slot.font;
    if (gpu.id != 0 && gpu.fontId == font.Id()) {
        return gpu.id;
    }
    if (gpu.id == 0) {
        glGenTextures(1, &gpu.id);
    }
    gpu.fontId = font.Id();
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadMipmapped(GL_R8, GL_RED, font.AtlasWidth(), font.AtlasHeight(), font.AtlasPixels().data(), kFontMaxLevel);
    // Coverage in every channel: the shader reads it as premultiplied white like any sprite texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    SetSampling(GL_LINEAR_MIPMAP_LINEAR);
    return gpu.id;
}

void GlCanvasDrawer::ReleaseUnused(int64_t frame, int64_t frames) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (frame - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
