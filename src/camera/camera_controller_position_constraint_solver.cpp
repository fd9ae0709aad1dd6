// Pan boundaries.
#include "camera/camera_controller_position_constraint_solver.h"

#include <glm/common.hpp>

#include <algorithm>

#include "camera/camera_model.h"
#include "engine/scene/time.h"

namespace Game::Presentation::Camera {

// Compares the pan point with two boxes that depend on the zoom and corrects it in two ways.
// Leaving the hard box moves the position itself; leaving the soft box only adds to the pan speed.
// The hard correction comes first, so the soft test sees the corrected position.
glm::vec3 CameraControllerPositionConstraintSolver::SolutionVector(const Engine::Bounds& box, glm::vec3 panPosition) {
    const glm::vec3 point{panPosition.x, box.center.y, panPosition.z};
    const glm::vec3 closest = glm::clamp(point, box.Min(), box.Max());
    if (closest == point) {
        return glm::vec3(0.0f);
    }
    // The extra hundredth lands the point inside the edge: x 110 against a maximum of 100 moves by
    // -10.1 to 99.9.
    return (closest - point) * _safeSolutionVectorMultiplier;
}

void CameraControllerPositionConstraintSolver::StepController() {
    const float c = _zoomParameters.CalculateCoefficientFromHardY(_cameraModel.ZoomDistance);
    const float minY = _zoomParameters.MinHardCameraY;
    const float maxY = _zoomParameters.MaxHardCameraY;

    const glm::vec3 hard = SolutionVector(_panParameters.HardBoundary(c, minY, maxY), _cameraModel.PanPosition);
    if (hard != glm::vec3(0.0f)) {
        _cameraModel.PanPosition += hard;
        // Leftover speed would carry the point out again.
        _cameraModel.PanPositionSpeed = glm::vec3(0.0f);
    }
    const glm::vec3 soft = SolutionVector(
        _panParameters.SoftBoundary(c, minY, maxY, _zoomParameters.SoftCameraYSize), _cameraModel.PanPosition);
    if (soft != glm::vec3(0.0f) && _panParameters.SoftBoundarySize > 0.0f) {
        // As for the zoom: a long frame closes at most the gap to the soft edge.
        const float dt = Engine::Time::DeltaTime();
        const float rate = _softBoundarySpeed / _panParameters.SoftBoundarySize;
        _cameraModel.PanPositionSpeed += soft * (dt > 0.0f ? std::min(rate, 1.0f / dt) : rate);
    }
}

}  // namespace Game::Presentation::Camera
