// Keeps the zoom distance within its limits: outside the hard limits it is put back at once, inside
// the soft bands near them a spring pushes it towards the middle.
#pragma once

#include "camera/camera_controller.h"
#include "camera/camera_controller_zoom.h"

namespace Game::Presentation::Camera {

class CameraControllerZoomConstraintSolver final : public CameraController {
public:
    static constexpr float _safeSolutionMargin = 0.01f;
    static constexpr float _softBoundarySpeed = 15.0f;

    CameraControllerZoomConstraintSolver(const CameraControllerSetup& setup, CameraControllerZoom::Parameters& zoom)
        : CameraController(setup), _zoomParameters(zoom) {}

    void StepController() override;

private:
    CameraControllerZoom::Parameters& _zoomParameters;
};

}  // namespace Game::Presentation::Camera
