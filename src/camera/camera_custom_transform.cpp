// The custom pose blend.
#include "camera/camera_custom_transform.h"

#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Game::Presentation::Camera {

void CameraCustomTransform::Disable() {
    if (_weight <= 0.0f) {
        return;
    }
    _weight = 1.0f;
    _storedPosition = _camera.GetTransform()->Position();
    _storedRotation = _camera.GetTransform()->Rotation();
    _customTransform = nullptr;
}

void CameraCustomTransform::UpdateWeight() {
    const float direction = _customTransform != nullptr ? 1.0f : -1.0f;
    _weight = Engine::Math::Clamp01(_weight + _weightSpeed * Engine::Time::DeltaTime() * direction);
    // Steps of float time do not add up exactly: half a second must end the blend, not leave a
    // weight of 1e-8 that keeps it "active" for one more frame.
    constexpr float kSnap = 1e-5f;
    if (_weight < kSnap) {
        _weight = 0.0f;
    } else if (_weight > 1.0f - kSnap) {
        _weight = 1.0f;
    }
}

void CameraCustomTransform::ModifyPositionRotation(glm::vec3& position, glm::quat& rotation) const {
    if (_weight <= 0.0f) {
        return;
    }
    const float s = _weight * _weight * (3.0f - 2.0f * _weight);
    const glm::vec3 targetPosition = _customTransform != nullptr ? _customTransform->Position() : _storedPosition;
    const glm::quat targetRotation = _customTransform != nullptr ? _customTransform->Rotation() : _storedRotation;
    position = Engine::Math::Lerp(position, targetPosition, s);
    rotation = Engine::Math::Lerp(rotation, targetRotation, s);
}

}  // namespace Game::Presentation::Camera
