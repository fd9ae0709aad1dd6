// Zoom inertia.
#include "camera/camera_controller_zoom_decay.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_model.h"
#include "engine/scene/time.h"

namespace Game::Presentation::Camera {

// Plays the zoom speed out, one frame of movement and damping at a time, until it drops below the
// threshold.
void CameraControllerZoomDecay::StepController() {
    float& speed = _cameraModel.ZoomDistanceSpeed;
    // Written as a negation so that a NaN speed also returns before reaching the distance.
    if (!(std::abs(speed) >= _minZoomDecaySpeed)) {
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    _cameraModel.ZoomDistance += speed * dt;
    speed *= 1.0f - std::clamp(dt * _zoomSlowdown, 0.01f, 0.99f);
    if (std::abs(speed) < _minZoomDecaySpeed) {
        speed = 0.0f;
    }
}

}  // namespace Game::Presentation::Camera
