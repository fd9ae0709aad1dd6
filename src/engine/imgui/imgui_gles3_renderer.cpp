/*
 * Turns an ImGui frame into GL ES calls. The constructor builds the program, records the vertex
 * layout in a vertex array and uploads the font atlas; Render then saves GL state, uploads one
 * draw list at a time into shared buffers and issues a draw per visible command. Textures travel
 * through ImGui as GL names cast to ImTextureID. Construction needs a current ImGui context,
 * because the atlas and backend flags live in its IO.
 */
#include "engine/imgui/imgui_gles3_renderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
uniform mat4 uProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The vertex colour tints the texel, and ImGui gives solid shapes the uv of a white texel in the
// atlas, so one program serves both text and fills.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)";

// Returns a shader the caller must delete. On failure the shader is deleted before the throw, and
// the message carries up to 511 characters of the driver's log, the 512th byte being kept for the
// terminator.
GLuint CompileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the tool interface's shader does not compile: ") + log);
    }
    return shader;
}

// What the game's renderer may rely on between frames, put back after the tools drew.
struct SavedGlState {
    // The element buffer binding is not queried because it belongs to the vertex array, so
    // rebinding that array brings it back.
    SavedGlState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedGlState() {
        glUseProgram(static_cast<GLuint>(program));
        // The saved texture was read from the unit active at that time, so that unit must be
        // selected again before the bind; the other order would put the texture on unit 0, which
        // Render selected.
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        Set(GL_BLEND, blend);
        Set(GL_CULL_FACE, cull);
        Set(GL_DEPTH_TEST, depth);
        Set(GL_SCISSOR_TEST, scissor);
    }
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

    static void Set(GLenum capability, GLboolean on) {
        if (on == GL_TRUE) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    GLint program = 0, texture = 0, activeTexture = 0, arrayBuffer = 0, vertexArray = 0;
    GLint viewport[4] = {};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLboolean blend = GL_FALSE, cull = GL_FALSE, depth = GL_FALSE, scissor = GL_FALSE;
};

// The vertex layout, starting at `firstVertex` of the bound buffer: GL ES 3.0 has no base-vertex draw,
// so a command's vertex offset moves the attributes instead.
void PointAttributes(unsigned int firstVertex) {
    const GLsizei stride = sizeof(ImDrawVert);
    // With ImGui's default 20-byte vertex, firstVertex 1000 gives a base of 20000 bytes, and index
    // 0 then reads vertex 1000.
    const std::size_t base = static_cast<std::size_t>(firstVertex) * sizeof(ImDrawVert);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER, so _vertexBuffer
    // must be bound before this runs.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
}

}  // namespace

ImGuiGles3Renderer::ImGuiGles3Renderer() {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The destructor does not run for an object whose constructor throws, so the program has
        // to be deleted here.
        glDeleteProgram(_program);
        throw std::runtime_error("the tool interface's shader does not link");
    }
    _projectionLocation = glGetUniformLocation(_program, "uProjection");
    _textureLocation = glGetUniformLocation(_program, "uTexture");

    GLint previousVertexArray = 0, previousBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Bound while the vertex array is current, the index buffer becomes part of it, and Render
    // gets it back by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributes(0);
    glBindVertexArray(static_cast<GLuint>(previousVertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));

    UploadFonts();
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "dozeline-gles3";
    // Each command's vertex offset is honoured, so large windows need no 32-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

ImGuiGles3Renderer::~ImGuiGles3Renderer() {
    // The ImGui context may already be destroyed by now; if it lives, its atlas must stop naming a
    // texture that is about to be deleted.
    if (ImGui::GetCurrentContext() != nullptr) {
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
    glDeleteTextures(1, &_fontTexture);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteProgram(_program);
}

void ImGuiGles3Renderer::UploadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are read as tightly packed; with an alignment of 8 left by other code, an odd width
    // would shift every row after the first.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_fontTexture)));
}

void ImGuiGles3Renderer::Render(const ImDrawData& drawData, int framebufferWidth, int framebufferHeight) {
    _drawCalls = 0;
    _triangles = 0;
    if (framebufferWidth <= 0 || framebufferHeight <= 0 || drawData.CmdListsCount == 0) {
        return;
    }
    // Its destructor restores the saved state on every way out of this function, including an
    // exception from a user callback.
    SavedGlState saved;
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up: 0.5 drawn over an opaque 1.0 gives
    // 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75 and leave the framebuffer
    // partly see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);

    // ImGui's positions are in points from the top left; the framebuffer may hold more pixels.
    const float left = drawData.DisplayPos.x;
    const float right = drawData.DisplayPos.x + drawData.DisplaySize.x;
    const float top = drawData.DisplayPos.y;
    const float bottom = drawData.DisplayPos.y + drawData.DisplaySize.y;
    // Column by column, as GL expects. For an 800 x 600 display at the origin, x runs from -1 at 0
    // to 1 at 800, and y from 1 at 0 to -1 at 600, which puts ImGui's top edge at the top of the
    // screen.
    const float projection[16] = {
        2.0f / (right - left), 0.0f, 0.0f, 0.0f,
        0.0f, 2.0f / (top - bottom), 0.0f, 0.0f,
        0.0f, 0.0f, -1.0f, 0.0f,
        (right + left) / (left - right), (top + bottom) / (bottom - top), 0.0f, 1.0f,
    };
    glUseProgram(_program);
    glUniformMatrix4fv(_projectionLocation, 1, GL_FALSE, projection);
    glUniform1i(_textureLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    // The array buffer binding is not part of the vertex array, and both the uploads and
    // PointAttributes below rely on it.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);

    const ImVec2 scale(static_cast<float>(framebufferWidth) / drawData.DisplaySize.x,
                       static_cast<float>(framebufferHeight) / drawData.DisplaySize.y);
    for (int n = 0; n < drawData.CmdListsCount; ++n) {
        const ImDrawList* list = drawData.CmdLists[n];
        const long vertexBytes = static_cast<long>(list->VtxBuffer.Size) * static_cast<long>(sizeof(ImDrawVert));
        const long indexBytes = static_cast<long>(list->IdxBuffer.Size) * static_cast<long>(sizeof(ImDrawIdx));
        // The capacity follows the largest single list, since each list is drawn before the next
        // one overwrites the buffer from byte 0.
        if (vertexBytes > _vertexCapacity) {
            _vertexCapacity = vertexBytes;
            glBufferData(GL_ARRAY_BUFFER, _vertexCapacity, nullptr, GL_STREAM_DRAW);
        }
        if (indexBytes > _indexCapacity) {
            _indexCapacity = indexBytes;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, _indexCapacity, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list->VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list->IdxBuffer.Data);
        unsigned int firstVertex = 0;
        PointAttributes(firstVertex);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& command = list->CmdBuffer[c];
            if (command.UserCallback != nullptr) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, and must not
                // be called.
                if (command.UserCallback != ImDrawCallback_ResetRenderState) {
                    command.UserCallback(list, &command);
                }
                continue;
            }
            const float clipLeft = (command.ClipRect.x - left) * scale.x;
            const float clipTop = (command.ClipRect.y - top) * scale.y;
            const float clipRight = (command.ClipRect.z - left) * scale.x;
            const float clipBottom = (command.ClipRect.w - top) * scale.y;
            // An empty box draws nothing, and a negative width or height would make glScissor fail
            // with GL_INVALID_VALUE.
            if (clipRight <= clipLeft || clipBottom <= clipTop) {
                continue;
            }
            // GL's scissor counts from the bottom left.
            glScissor(static_cast<GLint>(clipLeft), static_cast<GLint>(static_cast<float>(framebufferHeight) - clipBottom),
                      static_cast<GLsizei>(clipRight - clipLeft), static_cast<GLsizei>(clipBottom - clipTop));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID())));
            // Indices are relative to the command's own first vertex, so the attributes move only
            // when that offset changes.
            if (command.VtxOffset != firstVertex) {
                firstVertex = command.VtxOffset;
                PointAttributes(firstVertex);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
            ++_drawCalls;
            _triangles += static_cast<int>(command.ElemCount / 3);
        }
    }
}

}  // namespace Engine
