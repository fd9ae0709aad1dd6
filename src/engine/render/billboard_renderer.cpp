#include "engine/render/billboard_renderer.h"

namespace Engine {

namespace {

std::vector<BillboardRenderer*>& Registered() {
    // Every drawing billboard renderer: renderers walk it between frames, never while it changes.
    static std::vector<BillboardRenderer*> renderers;
    return renderers;
}

}  // namespace

const std::vector<BillboardRenderer*>& BillboardRenderer::AllRenderers() {
    return Registered();
}

void BillboardRenderer::OnEnable() {
    Registered().push_back(this);
}

void BillboardRenderer::OnDisable() {
    std::erase(Registered(), this);
}

}  // namespace Engine
