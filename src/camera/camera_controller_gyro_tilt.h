// The phone's tilt: it switches the gyroscope on, and leaves the pose alone.
#pragma once

#include "camera/camera_controller.h"

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Presentation::Camera {

class CameraControllerGyroTilt final : public CameraController {
public:
    struct Parameters {
        float MaxHorizontalAngle = 5.0f;
        float MaxVerticalAngle = 5.0f;
    };

    static constexpr float _horizontalAngleCoefficient = 5.0f;
    static constexpr float _verticalAngleCoefficient = 15.0f;

    // The context may be null.
    CameraControllerGyroTilt(const CameraControllerSetup& setup, PresentationContext* context, Parameters& parameters);

    void StepController() override {}

private:
    PresentationContext* _context;
    glm::vec3 _offset{0.0f};
    Parameters& _parameters;
};

}  // namespace Game::Presentation::Camera
