// Pan inertia.
#include "camera/camera_controller_position_decay.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "camera/camera_model.h"
#include "engine/scene/time.h"

namespace Game::Presentation::Camera {

// Moves the pan by its speed for one frame, then damps that speed in the shared model.
void CameraControllerPositionDecay::StepController() {
    glm::vec3& speed = _cameraModel.PanPositionSpeed;
    if (glm::dot(speed, speed) < _minPanDecaySpeed) {
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    _cameraModel.PanPosition += speed * dt;
    // At 0.02 s a speed of 100 becomes 90; the upper clamp keeps a long frame from reversing it.
    speed *= 1.0f - std::clamp(dt * _panSlowdown, 0.01f, 0.99f);
    if (glm::dot(speed, speed) < _minPanDecaySpeed) {
        speed = glm::vec3(0.0f);
    }
}

}  // namespace Game::Presentation::Camera
