#include "engine/render/light.h"

#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Every enabled light: renderers walk it between frames, never while it changes.
struct EnabledLights {
    std::vector<Light*> lights;
};

std::vector<Light*>& Registered() {
    return Runtime::Current().Registry<EnabledLights>().lights;
}

}  // namespace

Light* Light::Main() {
    return Registered().empty() ? nullptr : Registered().front();
}

const std::vector<Light*>& Light::AllLights() {
    return Registered();
}

glm::vec3 Light::Direction() const {
    return GetTransform()->Forward();
}

void Light::OnEnable() {
    Registered().push_back(this);
}

void Light::OnDisable() {
    std::erase(Registered(), this);
}

}  // namespace Engine
