// The world camera's whole state in a few numbers: the ground point it looks at, how far back it
// stands, its pitch and yaw, and the pan and zoom velocities the inertia plays out. The controllers
// change only this record; ApplyModel turns it into the camera object's pose once a frame.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Camera;
class GameObject;
class TerrainCollider;
}  // namespace Engine

namespace Game::Presentation::Camera {

class CameraCustomTransform;

class CameraModel {
public:
    // Rays for the ground height start this high above the point and reach this far down.
    static constexpr float _raycastLength = 1000.0f;

    // Takes its first pose from where the camera object stands. The collider may be null (flat
    // ground at y = 0); the camera object must carry a camera component.
    CameraModel(Engine::GameObject& camera, const Engine::TerrainCollider* collider,
                CameraCustomTransform& customTransform);

    glm::vec3 PanPosition{0.0f};
    glm::vec3 PanPositionSpeed{0.0f};
    float ZoomDistance = 0.0f;
    float ZoomDistanceSpeed = 0.0f;
    // Degrees below the horizontal.
    float ZoomVerticalAngle = 0.0f;
    // Degrees about the vertical from the forward axis.
    float RotationHorizontalAngle = 0.0f;

    // The pose of the last ApplyModel, before the custom blend.
    glm::vec3 LastPosition() const { return _lastPosition; }
    glm::quat LastRotation() const { return _lastRotation; }

    glm::vec3 Forward() const;
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Engine::GameObject& CameraObject() const { return _camera; }
    Engine::Camera& RenderCamera() const { return *_renderCamera; }

    void ApplyModel();
    // On the camera's near clip plane.
    glm::vec3 ScreenToWorldPoint(glm::vec2 screenPosition) const;
    // The terrain straight below (or above) the position; y = 0 without a collider or a hit.
    glm::vec3 CalculatePositionOnCollider(glm::vec3 position) const;

private:
    void InitTransformation();

    Engine::GameObject& _camera;
    Engine::Camera* _renderCamera;
    const Engine::TerrainCollider* _collider;
    CameraCustomTransform& _cameraCustomTransform;
    glm::vec3 _lastPosition{0.0f};
    glm::quat _lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Game::Presentation::Camera
