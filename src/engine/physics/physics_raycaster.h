// Put on a camera's object: the event system then also hits the colliders that camera sees, so a
// tap on a vehicle reaches the pointer handlers of the collider's object (or its nearest ancestor
// that has them), behind every interface hit. Works for the mouse and for every finger alike,
// since it only answers "what is under this screen point".
#pragma once

#include <vector>

#include "engine/physics/raycast_hit.h"
#include "engine/ui/base_raycaster.h"

namespace Engine {

class Camera;

class PhysicsRaycaster final : public UI::BaseRaycaster {
public:
    PhysicsRaycaster();

    // Bit n set: colliders on layer n are hit. Every layer but the interface's by default.
    int EventMask() const { return _eventMask; }
    void SetEventMask(int mask) { _eventMask = mask; }

    // Nothing when the object has no enabled camera or the point is outside its viewport. Hits lie
    // between the camera's near and far planes.
    void Raycast(glm::vec2 screenPosition, std::vector<UI::RaycastResult>& out) override;
    // The camera's depth: a camera drawn over another is asked first.
    float SortPriority() const override;

private:
    Camera* EventCamera() const;

    int _eventMask;
    // Reused by every cast, so a tap does not allocate once the buffer has grown.
    std::vector<RaycastHit> _hits;

};

}  // namespace Engine
