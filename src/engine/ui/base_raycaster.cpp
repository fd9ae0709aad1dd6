/*
 * Keeps the enabled ray casters in one list held by the current Runtime: enabling appends,
 * disabling removes.
 */
#include "engine/ui/base_raycaster.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace Engine::UI {

namespace {

struct EnabledRaycasterList {
    std::vector<BaseRaycaster*> raycasters;
};

std::vector<BaseRaycaster*>& EnabledRaycasters() {
    return Runtime::Current().Registry<EnabledRaycasterList>().raycasters;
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
    // The rest keep their order but shift down, so a loop over AllRaycasters() must not disable
    // casters.
    raycasters.erase(std::remove(raycasters.begin(), raycasters.end(), this), raycasters.end());
}

}  // namespace Engine::UI
