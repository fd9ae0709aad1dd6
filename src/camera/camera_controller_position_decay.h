// Pan inertia: plays the pan speed out, slowing it by five times the frame time each frame, until it
// is too small to see.
#pragma once

#include "camera/camera_controller.h"

namespace Game::Presentation::Camera {

class CameraControllerPositionDecay final : public CameraController {
public:
    // On the squared speed.
    static constexpr float _minPanDecaySpeed = 0.1f;
    static constexpr float _panSlowdown = 5.0f;

    using CameraController::CameraController;

    void StepController() override;
};

}  // namespace Game::Presentation::Camera
