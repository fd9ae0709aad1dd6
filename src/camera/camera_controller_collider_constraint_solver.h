// Keeps the camera at least the minimum zoom height above the terrain under it, by backing the zoom
// out as far as a one-unit probe says it takes.
#pragma once

#include "camera/camera_controller.h"
#include "camera/camera_controller_zoom.h"

namespace Game::Presentation::Camera {

class CameraControllerColliderConstraintSolver final : public CameraController {
public:
    static constexpr float _zoomDistanceSolutionStep = 1.0f;

    CameraControllerColliderConstraintSolver(const CameraControllerSetup& setup, CameraControllerZoom::Parameters& zoom)
        : CameraController(setup), _zoomParameters(zoom) {}

    void StepController() override;

private:
    CameraControllerZoom::Parameters& _zoomParameters;
};

}  // namespace Game::Presentation::Camera
