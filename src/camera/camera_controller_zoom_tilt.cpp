// Pitch from zoom.
#include "camera/camera_controller_zoom_tilt.h"

#include "camera/camera_model.h"
#include "engine/scene/math.h"

namespace Game::Presentation::Camera {

// Maps the zoom distance linearly to the pitch, held at both ends: with limits 100 and 400 and
// slopes 40 and 60, a distance of 250 gives 50.
void CameraControllerZoomTilt::StepController() {
    const float t = Engine::Math::Clamp01((_cameraModel.ZoomDistance - _zoomParameters.MinHardCameraY) /
                                          (_zoomParameters.MaxHardCameraY - _zoomParameters.MinHardCameraY));
    _cameraModel.ZoomVerticalAngle =
        Engine::Math::Lerp(_zoomParameters.SlopeAngleAtZoomIn, _zoomParameters.SlopeAngleAtZoomOut, t);
}

}  // namespace Game::Presentation::Camera
