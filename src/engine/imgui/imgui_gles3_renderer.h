// Draws Dear ImGui's draw lists with OpenGL ES 3.0: one small shader, one vertex and index buffer that
// grow to the largest frame seen, the font atlas as one texture. Needs a current GL ES 3 context from
// construction to destruction, and the ImGui context whose font atlas it uploads.
#pragma once

#include <cstdint>

struct ImDrawData;

namespace Engine {

class ImGuiGles3Renderer {
public:
    // Compiles the shader and uploads the current ImGui context's font atlas. Throws std::runtime_error
    // when the shader does not build.
    ImGuiGles3Renderer();
    ~ImGuiGles3Renderer();
    ImGuiGles3Renderer(const ImGuiGles3Renderer&) = delete;
    ImGuiGles3Renderer& operator=(const ImGuiGles3Renderer&) = delete;

    // Into the framebuffer bound now, of framebufferWidth x framebufferHeight pixels. Leaves blending,
    // scissor, depth and culling as it found them, so the game's renderer sees its own state next frame.
    void Render(const ImDrawData& drawData, int framebufferWidth, int framebufferHeight);

    // Draw calls and triangles of the last Render, for the performance overlay's own count.
    int DrawCalls() const { return _drawCalls; }
    int Triangles() const { return _triangles; }

private:
    void UploadFonts();

    uint32_t _program = 0;
    int _projectionLocation = -1;
    int _textureLocation = -1;
    uint32_t _vertexArray = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;
    uint32_t _fontTexture = 0;
    // Bytes the buffers hold room for; they grow, never shrink, so a steady frame allocates nothing.
    long _vertexCapacity = 0;
    long _indexCapacity = 0;
    int _drawCalls = 0;
    int _triangles = 0;
};

}  // namespace Engine
