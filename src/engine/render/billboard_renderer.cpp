#include "engine/render/billboard_renderer.h"

#include "engine/scene/runtime.h"

namespace Engine {

namespace {

// Every drawing billboard renderer: renderers walk it between frames, never while it changes.
struct DrawingBillboards {
    std::vector<BillboardRenderer*> renderers;
};

std::vector<BillboardRenderer*>& Registered() {
    return Runtime::Current().Registry<DrawingBillboards>().renderers;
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
