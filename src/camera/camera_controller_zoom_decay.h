// Zoom inertia: plays the zoom speed out the way the pan inertia does, on one axis.
#pragma once

#include "camera/camera_controller.h"

namespace Game::Presentation::Camera {

class CameraControllerZoomDecay final : public CameraController {
public:
    static constexpr float _minZoomDecaySpeed = 0.1f;
    static constexpr float _zoomSlowdown = 5.0f;

    using CameraController::CameraController;

    void StepController() override;
};

}  // namespace Game::Presentation::Camera
