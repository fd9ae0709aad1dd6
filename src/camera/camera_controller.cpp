// The controllers' shared ground intersections.
#include "camera/camera_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "framework/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/transform.h"
#include "input/input_manager.h"

namespace Game::Presentation::Camera {

namespace {

// The space the camera's local pose is written in: its parent's, or the world without one.
Engine::Ray IntoParentSpace(const Engine::Camera& camera, const Engine::Ray& ray, bool moveOrigin) {
    const Engine::Transform* parent = camera.GetGameObject()->GetTransform()->Parent();
    if (parent == nullptr) {
        return ray;
    }
    // With moveOrigin false only the direction is turned into the parent's space. The altitude
    // intersection uses this form: it places its plane relative to the ray's origin, so the
    // distance it finds does not depend on where that origin lies.
    const glm::vec3 origin = moveOrigin ? parent->InverseTransformPoint(ray.origin) : ray.origin;
    return {origin, parent->InverseTransformDirection(ray.direction)};
}

}  // namespace

CameraController::CameraController(const CameraControllerSetup& setup)
    : _inputManager(setup.inputManager), _inputGestures(setup.inputGestures), _camera(setup.camera),
      _cameraModel(setup.cameraModel), _referencePlane(setup.referencePlane) {}

bool CameraController::IsInputEnabled() const {
    // A missing input manager does not block anything; the answer then rests on Active alone.
    if (_inputManager != nullptr && !_inputManager->IsCameraMovable()) {
        return false;
    }
    return Active;
}

glm::vec3 CameraController::GetPlaneIntersectionPoint(glm::vec2 screenPosPixels) const {
    return GetPlaneIntersectionPoint(IntoParentSpace(_camera, _camera.ScreenPointToRay(screenPosPixels), true));
}

Engine::Ray CameraController::ModelSpaceRay(glm::vec2 screenPosPixels) const {
    return IntoParentSpace(_camera, _camera.ScreenPointToRay(screenPosPixels), true);
}

std::optional<glm::vec3> CameraController::TryPlaneIntersectionPoint(glm::vec2 screenPosPixels) const {
    const Engine::Ray ray = ModelSpaceRay(screenPosPixels);
    float distance = 0.0f;
    if (!_referencePlane.Raycast(ray, distance)) {
        return std::nullopt;
    }
    return ray.GetPoint(distance);
}

glm::vec3 CameraController::GetPlaneIntersectionPoint(const Engine::Ray& ray) const {
    float distance = 0.0f;
    // A miss is logged as an error but a point is still returned, so callers cannot tell from the
    // result. Where a miss is to be expected, TryPlaneIntersectionPoint reports it instead.
    if (!_referencePlane.Raycast(ray, distance)) {
        Corvane::Common::Log::Error(
            "Failed to compute intersection between camera ray and reference plane. Make sure the camera Axes are "
            "set up correctly!");
    }
    return ray.GetPoint(distance);
}

glm::vec3 CameraController::GetPlaneIntersectionPoint(glm::vec2 screenPosPixels, float cameraAltitude) const {
    return GetPlaneIntersectionPoint(IntoParentSpace(_camera, _camera.ScreenPointToRay(screenPosPixels), false),
                                     cameraAltitude);
}

glm::vec3 CameraController::GetPlaneIntersectionPoint(const Engine::Ray& ray, float cameraAltitude) const {
    // The plane lies at least one unit below the origin, so an altitude of zero or less still
    // leaves ground beneath the ray. An altitude of 0.2 puts it 1 below, an altitude of 30 puts it
    // 30 below.
    const Engine::Plane ground(Engine::Math::kUp, ray.origin - Engine::Math::kUp * std::max(1.0f, cameraAltitude));
    glm::vec3 direction = ray.direction;
    if (direction.y >= _maxRayY) {
        // Only the vertical part is replaced, so the ray keeps its compass heading. It is
        // normalized again so that distances along it stay in world-sized units for the cap below.
        direction = Engine::Math::Normalize({direction.x, _maxRayY, direction.z});
    }
    const Engine::Ray tipped(ray.origin, direction);
    float distance = 0.0f;
    if (!ground.Raycast(tipped, distance)) {
        Corvane::Common::Log::Error(
            "Failed to compute intersection between camera ray and reference plane. Make sure the camera Axes are "
            "set up correctly.");
    }
    // Shallow rays meet the plane very far out: a level ray tipped to -0.01 at altitude 10 would
    // need about 1000 units. The cap stops it at 500, where the point is only about 5 below the
    // origin, so a capped result lies above the plane and not on it.
    return tipped.GetPoint(std::min(distance, _maxAltitudeDistance));
}

}  // namespace Game::Presentation::Camera
