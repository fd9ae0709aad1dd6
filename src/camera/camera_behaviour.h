// The world camera's component. At creation it fits the zoom limits and the camera height to the
// screen's shape, builds the camera model and the eleven controllers in their fixed order, and once
// a frame, after every update, runs them and writes the pose. It also takes the desktop's mouse wheel
// and keys through the same controllers, so the limits and the easing hold for them too.
//
// Needs a camera and an InputGestures hub on its own object (added at creation when missing).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "camera/camera_controller_gyro_tilt.h"
#include "camera/camera_controller_pan.h"
#include "camera/camera_controller_rotation.h"
#include "camera/camera_controller_zoom.h"
#include "engine/scene/component.h"
#include "engine/scene/plane.h"
#include "framework/context_behavior.h"

namespace Engine {
class TerrainCollider;
class Transform;
}  // namespace Engine

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Presentation::Camera {
class CameraController;
class CameraCustomTransform;
class CameraModel;
}  // namespace Game::Presentation::Camera

namespace Game::Behaviour {

class CameraBehaviour final : public Engine::Component,
                              public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    // One wheel step zooms like one pinch frame that spreads the fingers by this factor.
    static constexpr float kWheelStepFactor = 1.15f;
    // Held zoom keys: the distance changes by this factor a second.
    static constexpr float kKeyZoomPerSecond = 2.0f;
    // Held pan keys move the view along the track by this fraction of the zoom distance a second.
    static constexpr float kKeyPanPerSecond = 0.8f;
    // The Home key eases back to the first view at this rate (per second) unless motion is reduced.
    static constexpr float kHomeEaseRate = 4.0f;

    CameraBehaviour();
    ~CameraBehaviour() override;

    bool AspectRatioCorrection = true;
    glm::vec2 ReferenceCameraWidthHeight{2.0f, 1.0f};
    // Not owned; may stay null (flat ground).
    const Engine::TerrainCollider* ColliderObject = nullptr;
    Game::Presentation::Camera::CameraControllerPan::Parameters PanParameters;
    Game::Presentation::Camera::CameraControllerRotation::Parameters RotationParameters;
    Game::Presentation::Camera::CameraControllerZoom::Parameters ZoomParameters;
    Game::Presentation::Camera::CameraControllerGyroTilt::Parameters GyroTiltParameters;

    // For players who get motion-sick: no fling after a drag or pinch, and the Home key jumps
    // instead of easing. The options screen sets it from the store.
    void SetReducedMotion(bool reduced);
    bool ReducedMotion() const { return _reducedMotion; }

    // The first controller of exactly this class, or null.
    template <typename T>
    T* GetController() const {
        for (const auto& controller : _controllers) {
            if (typeid(*controller) == typeid(T)) {
                return static_cast<T*>(controller.get());
            }
        }
        return nullptr;
    }

    void ZoomIn();
    void ZoomOut();
    bool IsFollowing() const;
    void StartFollowing(Engine::Transform* followObject, bool forceFullZoomIn, bool lockPan,
                        bool autoDisableIfObjectLeavesScreen, std::optional<glm::vec2> positionOnScreenPixels = std::nullopt);
    void StopFollowing();
    bool IsCustomTransformEnabled() const;
    void EnableCustomTransform(Engine::Transform* customTransform);
    void DisableCustomTransform();

    // Null before creation.
    Game::Presentation::Camera::CameraModel* Model() const { return _cameraModel.get(); }

    // Back to the view the scene placed (through the same limits).
    void ReturnHome();

protected:
    void Awake() override;
    // The wheel and the keys, read before the pipeline runs.
    void Update() override;
    // The controller pipeline, then the follow check.
    void LateUpdate() override;

private:
    void ApplyAspectCorrection();
    void ReadWheelAndKeys();
    bool DesktopInputAllowed(bool overPointer) const;
    void StepHome();

    Engine::Plane _referencePlane;
    std::vector<std::unique_ptr<Game::Presentation::Camera::CameraController>> _controllers;
    std::unique_ptr<Game::Presentation::Camera::CameraCustomTransform> _cameraCustomTransform;
    std::unique_ptr<Game::Presentation::Camera::CameraModel> _cameraModel;
    bool _reducedMotion = false;
    glm::vec3 _homePanPosition{0.0f};
    float _homeZoomDistance = 0.0f;
    bool _returningHome = false;
    float _keyPanSpeed = 0.0f;
};

}  // namespace Game::Behaviour
