#include "engine/render/render_settings.h"

namespace Engine {

namespace {

std::shared_ptr<Material>& SkyboxSlot() {
    // Shared with the scene that made it: the day cycle recolours it through its own handle.
    static std::shared_ptr<Material> skybox;
    return skybox;
}

}  // namespace

const std::shared_ptr<Material>& RenderSettings::Skybox() {
    return SkyboxSlot();
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    SkyboxSlot() = std::move(material);
}

void RenderSettings::Reset() {
    SkyboxSlot().reset();
}

}  // namespace Engine
