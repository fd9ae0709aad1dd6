// Blends the camera's pose towards another object's pose and back: while a target is set the weight
// rises to 1 over half a second, and once it is cleared the camera eases from where it stood back to
// the pose the controllers give it. The blend follows a smoothstep of the weight.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Presentation::Camera {

class CameraCustomTransform {
public:
    // The weight changes by this much a second.
    static constexpr float _weightSpeed = 2.0f;

    explicit CameraCustomTransform(Engine::GameObject& camera) : _camera(camera) {}

    bool IsEnabled() const { return _customTransform != nullptr; }
    bool IsActive() const { return _weight > 0.0f; }
    float Weight() const { return _weight; }

    // Not owned; it must outlive the blend towards it or be disabled first.
    void Enable(Engine::Transform* customTransform) { _customTransform = customTransform; }
    // Starts easing back from the camera's present pose; nothing to do while the weight is 0.
    void Disable();
    // One frame's weight step, with the engine's frame time.
    void UpdateWeight();
    void ModifyPositionRotation(glm::vec3& position, glm::quat& rotation) const;

private:
    Engine::GameObject& _camera;
    Engine::Transform* _customTransform = nullptr;
    glm::vec3 _storedPosition{0.0f};
    glm::quat _storedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _weight = 0.0f;
};

}  // namespace Game::Presentation::Camera
