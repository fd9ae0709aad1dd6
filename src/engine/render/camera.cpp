/*
 * Keeps the list of enabled cameras in the current Runtime and converts between world space,
 * camera space and screen pixels. OnEnable and OnDisable maintain the list that Main and
 * AllCameras read. The matrices and the point conversions share the same field of view, aspect and
 * transform, so a picked pixel matches what is drawn there. Nothing is cached: each conversion
 * reads the screen size and transform afresh.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/screen.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Every enabled camera: renderers walk it between frames, never while it changes.
struct EnabledCameras {
    std::vector<Camera*> cameras;
};

std::vector<Camera*>& Registered() {
    return Runtime::Current().Registry<EnabledCameras>().cameras;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : Registered()) {
        if (camera->GetGameObject()->CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() {
    return Registered();
}

void Camera::OnEnable() {
    Registered().push_back(this);
}

// Erasing keeps the order of the remaining cameras, which decides the one Main finds first.
void Camera::OnDisable() {
    std::erase(Registered(), this);
}

// At 0 or 180 degrees the half-angle's tangent would be zero or unbounded, and the projection
// divides by it.
void Camera::SetFieldOfView(float degrees) {
    _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    _near = std::max(distance, 1e-4f);
}

// The limit uses the near plane as it stands, so when changing both, set the near plane first.
void Camera::SetFarClipPlane(float distance) {
    _far = std::max(distance, _near + 1e-3f);
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return Rect(_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h);
}

float Camera::Aspect() const {
    if (_aspect > 0.0f) {
        return _aspect;
    }
    // A viewport of (0.5, 0, 0.5, 1) on an 800 x 600 screen is 400 x 600 pixels, giving 0.667; a
    // rectangle without height gives 1.
    const Rect rect = PixelRect();
    return rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

// Maps the pixel to [-1, 1] across the rectangle, then scales by the view's half-size at z. With
// 90 degrees and an 800 x 600 rectangle at the origin, pixel (600, 300) at z = 3 gives (2, 0, 3).
glm::vec3 Camera::ViewPointAt(glm::vec2 screen, float z) const {
    const Rect rect = PixelRect();
    const float ndcX = rect.width > 0.0f ? (screen.x - rect.x) / rect.width * 2.0f - 1.0f : 0.0f;
    const float ndcY = rect.height > 0.0f ? (screen.y - rect.y) / rect.height * 2.0f - 1.0f : 0.0f;
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    return glm::vec3(ndcX * tanHalf * Aspect() * z, ndcY * tanHalf * z, z);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const Transform* t = GetTransform();
    const glm::vec3 onNear = ViewPointAt(screen, _near);
    // The camera sits at its own space's origin, so the rotated near-plane point serves as both
    // offset and direction.
    return Ray(t->Position() + t->Rotation() * onNear, t->Rotation() * onNear);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Transform* t = GetTransform();
    const glm::vec3 view = glm::inverse(t->Rotation()) * (world - t->Position());
    const Rect rect = PixelRect();
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    // A point in the camera's plane has no place on the screen; the centre is as good as any.
    const float z = std::abs(view.z) > 1e-7f ? view.z : 1e-7f;
    const float ndcX = view.x / (z * tanHalf * Aspect());
    const float ndcY = view.y / (z * tanHalf);
    // Depth is returned as measured, not the substitute used for dividing, so callers can tell
    // points behind the camera, whose x and y come out mirrored.
    return glm::vec3(rect.x + (ndcX + 1.0f) * 0.5f * rect.width, rect.y + (ndcY + 1.0f) * 0.5f * rect.height,
                     view.z);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const Transform* t = GetTransform();
    return t->Position() + t->Rotation() * ViewPointAt(glm::vec2(screen), screen.z);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 screen) const {
    return ScreenToWorldPoint(glm::vec3(screen, _near));
}

}  // namespace Engine
