#include "engine/render/renderer.h"

namespace Engine {
namespace {

// One GL context draws at a time, and its renderer lives as long as the window or offscreen picture.
IRenderer* current = nullptr;

}  // namespace

IRenderer* IRenderer::Current() {
    return current;
}

void IRenderer::SetCurrent(IRenderer* renderer) {
    current = renderer;
}

void IRenderer::ClearCurrent(const IRenderer* renderer) {
    if (current == renderer) {
        current = nullptr;
    }
}

}  // namespace Engine
