// Something besides the interface that the event system hit-tests under a screen point: the world's
// ray caster on a camera is one, so that a tap on a 3D object reaches its pointer handlers through
// the same event path as a button. The interface is always tested first, so it wins where both hit.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/raycast_result.h"

namespace Engine::UI {

class BaseRaycaster : public Component {
public:
    // Active and enabled ray casters, in the order they became so.
    static const std::vector<BaseRaycaster*>& AllRaycasters();

    // Appends what lies under the screen point, nearest first, without clearing out.
    virtual void Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& out) = 0;
    // Casters of a higher priority are asked first (a camera drawn over another, for one).
    virtual float SortPriority() const { return 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
