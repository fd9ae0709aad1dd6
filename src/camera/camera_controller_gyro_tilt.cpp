// The gyroscope tilt.
#include "camera/camera_controller_gyro_tilt.h"

#include "engine/input/input.h"

namespace Game::Presentation::Camera {

// Enables the gyroscope once, at construction and only if it is off; the parameters are kept by
// reference, so the caller's record has to outlive the controller.
CameraControllerGyroTilt::CameraControllerGyroTilt(const CameraControllerSetup& setup, PresentationContext* context,
                                                   Parameters& parameters)
    : CameraController(setup), _context(context), _parameters(parameters) {
    if (!Engine::Input::GyroEnabled()) {
        Engine::Input::SetGyroEnabled(true);
    }
}

}  // namespace Game::Presentation::Camera
