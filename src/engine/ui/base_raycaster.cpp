#include "engine/ui/base_raycaster.h"

#include <algorithm>

namespace Engine::UI {

namespace {

std::vector<BaseRaycaster*>& EnabledRaycasters() {
    static std::vector<BaseRaycaster*> raycasters;
    return raycasters;
}

}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::AllRaycasters() {
    return EnabledRaycasters();
}

void BaseRaycaster::OnEnable() {
    EnabledRaycasters().push_back(this);
}

void BaseRaycaster::OnDisable() {
    auto& raycasters = EnabledRaycasters();
    raycasters.erase(std::remove(raycasters.begin(), raycasters.end(), this), raycasters.end());
}

}  // namespace Engine::UI
