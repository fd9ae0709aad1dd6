// Zoom limits.
#include "camera/camera_controller_zoom_constraint_solver.h"

#include <algorithm>

#include "camera/camera_model.h"

namespace Game::Presentation::Camera {

void CameraControllerZoomConstraintSolver::StepController() {
    const float minY = _zoomParameters.MinHardCameraY;
    const float maxY = _zoomParameters.MaxHardCameraY;
    float& distance = _cameraModel.ZoomDistance;
    if (distance < minY || distance > maxY) {
        distance = std::clamp(distance, minY + _safeSolutionMargin, maxY - _safeSolutionMargin);
        _cameraModel.ZoomDistanceSpeed = 0.0f;
    }
    const float low = minY + _zoomParameters.SoftCameraYSize;
    const float high = maxY - _zoomParameters.SoftCameraYSize;
    if (distance < low) {
        _cameraModel.ZoomDistanceSpeed = (low - distance) * _softBoundarySpeed;
    } else if (distance > high) {
        _cameraModel.ZoomDistanceSpeed = (high - distance) * _softBoundarySpeed;
    }
}

}  // namespace Game::Presentation::Camera
