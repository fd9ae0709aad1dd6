// Zoom limits.
#include "camera/camera_controller_zoom_constraint_solver.h"

#include <algorithm>

#include "camera/camera_model.h"
#include "engine/scene/time.h"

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
    // A long frame (a hitch, a slow phone) must not carry the easing past the soft edge and make the
    // view bounce: at most the whole gap is closed in one frame.
    const float dt = Engine::Time::DeltaTime();
    const float rate = dt > 0.0f ? std::min(_softBoundarySpeed, 1.0f / dt) : _softBoundarySpeed;
    if (distance < low) {
        _cameraModel.ZoomDistanceSpeed = (low - distance) * rate;
    } else if (distance > high) {
        _cameraModel.ZoomDistanceSpeed = (high - distance) * rate;
    }
}

}  // namespace Game::Presentation::Camera
