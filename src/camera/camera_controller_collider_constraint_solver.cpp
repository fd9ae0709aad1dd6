// Terrain clearance.
#include "camera/camera_controller_collider_constraint_solver.h"

#include "camera/camera_model.h"

namespace Game::Presentation::Camera {

void CameraControllerColliderConstraintSolver::StepController() {
    const float minimum = _zoomParameters.MinHardCameraY;
    const glm::vec3 position = _cameraModel.Position();
    const float height = position.y - _cameraModel.CalculatePositionOnCollider(position).y;
    if (height >= minimum) {
        return;
    }
    _cameraModel.ZoomDistance += _zoomDistanceSolutionStep;
    const glm::vec3 probe = _cameraModel.Position();
    const float probeHeight = probe.y - _cameraModel.CalculatePositionOnCollider(probe).y;
    _cameraModel.ZoomDistance -= _zoomDistanceSolutionStep;
    const float gain = (probeHeight - minimum) - (height - minimum);
    // A probe that gains no height (a camera looking level) cannot be solved by zooming out.
    if (gain == 0.0f) {
        return;
    }
    const float step = -(height - minimum) / gain;
    if (step > 0.0f) {
        _cameraModel.ZoomDistance += step;
    }
}

}  // namespace Game::Presentation::Camera
