// Keeps the pan position inside the allowed area: past the hard boundary it is put back at once (a
// hair inside), past the soft one a spring pulls it in. The area narrows as the camera zooms out.
#pragma once

#include "camera/camera_controller.h"
#include "camera/camera_controller_pan.h"
#include "camera/camera_controller_zoom.h"

namespace Game::Presentation::Camera {

class CameraControllerPositionConstraintSolver final : public CameraController {
public:
    static constexpr float _safeSolutionVectorMultiplier = 1.01f;
    static constexpr float _softBoundarySpeed = 30.0f;

    CameraControllerPositionConstraintSolver(const CameraControllerSetup& setup, CameraControllerPan::Parameters& pan,
                                             CameraControllerZoom::Parameters& zoom)
        : CameraController(setup), _panParameters(pan), _zoomParameters(zoom) {}

    void StepController() override;

    // What moves the pan position (at the box's height) into the box; zero when it is inside.
    static glm::vec3 SolutionVector(const Engine::Bounds& box, glm::vec3 panPosition);

private:
    CameraControllerPan::Parameters& _panParameters;
    CameraControllerZoom::Parameters& _zoomParameters;
};

}  // namespace Game::Presentation::Camera
