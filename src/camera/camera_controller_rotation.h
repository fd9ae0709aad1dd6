// The two-finger twist. It follows the gesture's centre and angle but never turns the camera: the
// view stays along the track.
#pragma once

#include "camera/camera_controller.h"
#include "input/gestures/rotate_gesture.h"

namespace Game::Presentation::Camera {

class CameraControllerRotation final : public CameraController {
public:
    struct Parameters {
        bool EnableRotation = true;
        float RotationHardBoundaryAngle = 30.0f;
        float RotationSoftBoundaryAngle = 1.0f;
    };

    static constexpr float _rotationSoftBoundaryAngleSpeed = 20.0f;
    static constexpr float _minRotationDecaySpeed = 2.0f;
    static constexpr float _rotationSlowdown = 2.0f;

    // A soft angle not inside the hard one becomes one degree inside it (in the shared record).
    CameraControllerRotation(const CameraControllerSetup& setup, Parameters& parameters);

    float RotationDeltaAngle() const { return _rotationDeltaAngle; }
    glm::vec3 RotationCenter() const { return _rotationCenter; }

    void StepController() override {}

private:
    Parameters& _parameters;
    glm::vec3 _desiredCameraForward{0.0f, 0.0f, 1.0f};
    float _rotationDeltaAngle = 0.0f;
    float _rotationSpeed = 0.0f;
    glm::vec3 _rotationCenter{0.0f};
    Corvane::InputGestures::RotateGesture _rotateGesture;
};

}  // namespace Game::Presentation::Camera
