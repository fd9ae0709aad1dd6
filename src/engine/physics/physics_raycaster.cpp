/*
 * Turns a screen point into a ray from the camera on the same object and reports each collider hit
 * as a UI result, nearest first. Results are appended, so entries already in out stay.
 */
#include "engine/physics/physics_raycaster.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace Engine {

// Clears the one bit of the interface layer and leaves the others set.
PhysicsRaycaster::PhysicsRaycaster() : _eventMask(~(1 << GameObject::kUiLayer)) {}

Camera* PhysicsRaycaster::EventCamera() const {
    Camera* camera = GetComponent<Camera>();
    // A missing and a disabled camera look the same to the callers: null, so no hits and priority
    // 0.
    return camera != nullptr && camera->IsActiveAndEnabled() ? camera : nullptr;
}

float PhysicsRaycaster::SortPriority() const {
    const Camera* camera = EventCamera();
    return camera != nullptr ? camera->Depth() : 0.0f;
}

void PhysicsRaycaster::Raycast(glm::vec2 screenPosition, std::vector<UI::RaycastResult>& out) {
    Camera* camera = EventCamera();
    if (camera == nullptr || !camera->PixelRect().Contains(screenPosition)) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    // The ray starts on the near plane; the far plane is farther along a ray off the centre.
    const float reach = camera->FarClipPlane() - camera->NearClipPlane();
    Physics::RaycastAll(ray, _hits, reach, _eventMask);
    for (const RaycastHit& hit : _hits) {
        UI::RaycastResult result;
        result.gameObject = hit.collider->GetGameObject();
        result.raycaster = this;
        result.distance = hit.distance;
        out.push_back(result);
    }
}

}  // namespace Engine
