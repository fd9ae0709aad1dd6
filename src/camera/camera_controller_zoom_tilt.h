// The pitch follows the zoom: looking down more steeply the further the camera is out.
#pragma once

#include "camera/camera_controller.h"
#include "camera/camera_controller_zoom.h"

namespace Game::Presentation::Camera {

class CameraControllerZoomTilt final : public CameraController {
public:
    CameraControllerZoomTilt(const CameraControllerSetup& setup, CameraControllerZoom::Parameters& zoom)
        : CameraController(setup), _zoomParameters(zoom) {}

    void StepController() override;

private:
    CameraControllerZoom::Parameters& _zoomParameters;
};

}  // namespace Game::Presentation::Camera
