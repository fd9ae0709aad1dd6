// Pinch to zoom.
#include "camera/camera_controller_zoom.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "camera/camera_model.h"
#include "engine/input/screen.h"
#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "input/gestures/input_gestures.h"

namespace Game::Presentation::Camera {

// Turns pinches and wheel steps into changes of the zoom distance. The gesture callbacks and
// ApplyZoomStep only store factors, which StepController multiplies in; after a pinch or step ends
// it hands the last speed to the model. An anchored step has two halves: StepController notes the
// ground under the pointer, and FinishAnchoredStep corrects the pan once the final distance and
// pitch are known.
float CameraControllerZoom::Parameters::InverseScreenAspectRatio() {
    return static_cast<float>(Engine::Screen::Height()) / static_cast<float>(Engine::Screen::Width());
}

float CameraControllerZoom::Parameters::MaxHardCameraYAspectMatched() const {
    return MaxHardCameraY * 2.0f * InverseScreenAspectRatio();
}

float CameraControllerZoom::Parameters::CalculateCoefficientFromHardY(float y) const {
    // With limits 100 and 400, a height of 250 gives 0.5. The limits must differ, since their gap
    // is the divisor.
    return Engine::Math::Clamp01((y - MinHardCameraY) / (MaxHardCameraY - MinHardCameraY));
}

CameraControllerZoom::CameraControllerZoom(const CameraControllerSetup& setup, Parameters& parameters)
    : CameraController(setup), _parameters(parameters), _zoomGesture([this] { return IsInputEnabled(); }) {
    if (_parameters.MinHardCameraY > _parameters.MaxHardCameraYAspectMatched()) {
        _parameters.MinHardCameraY = _parameters.MaxHardCameraYAspectMatched();
    }
    _zoomGesture.GestureRecognizedEvent.Subscribe([this](Corvane::InputGestures::ZoomGesture&) { _zoomDelta = 1.0f; });
    _zoomGesture.GestureDraggingEvent.Subscribe([this](Corvane::InputGestures::ZoomGesture& gesture) {
        const float factor = gesture.ZoomDeltaFactor();
        // The inverse makes spreading fingers zoom in: a factor of 1.25 gives 0.8, taking a
        // distance of 200 to 160.
        _zoomDelta = factor > 0.0f ? 1.0f / factor : 1.0f;
    });
    _inputGestures.AddGesture(&_zoomGesture);
}

void CameraControllerZoom::ZoomToLimit(bool zoomIn) {
    _cameraModel.ZoomDistanceSpeed = (zoomIn ? -2.0f : 2.0f) * _parameters.MaxHardCameraY;
}

void CameraControllerZoom::ApplyZoomStep(float zoomDelta, std::optional<glm::vec2> anchorPixels) {
    if (zoomDelta > 0.0f && std::isfinite(zoomDelta)) {
        // Steps arriving before the next frame multiply, two of 0.9 making 0.81, and the latest
        // call decides the anchor.
        _pendingStep *= zoomDelta;
        _pendingAnchor = anchorPixels;
    }
}

// Remembers the ground under the anchor and the direction of the anchor's ray in the camera's own
// frame, which stays the same while the pixel does.
void CameraControllerZoom::HoldGroundUnder(glm::vec2 anchorPixels) {
    const std::optional<glm::vec3> ground = TryPlaneIntersectionPoint(anchorPixels);
    if (!ground) {
        return;
    }
    _anchor = Anchor{*ground, glm::inverse(_cameraModel.LastRotation()) * ModelSpaceRay(anchorPixels).direction};
}

// With the distance and pitch the whole pipeline settled on, the one pan along the track that sends
// the anchor's ray through the same ground point. At a limit nothing changed, so nothing slides.
void CameraControllerZoom::FinishAnchoredStep() {
    if (!_anchor) {
        return;
    }
    const Anchor anchor = *_anchor;
    _anchor.reset();
    const glm::vec3 ray = _cameraModel.Rotation() * anchor.DirectionInCamera;
    // A ray that does not point down never meets the ground ahead; the negated test also rejects
    // NaN.
    if (!(ray.y < 0.0f)) {
        return;
    }
    const glm::vec3 forward = _cameraModel.Forward();
    const float cameraY = _cameraModel.PanPosition.y - forward.y * _cameraModel.ZoomDistance;
    const float along = (anchor.Ground.y - cameraY) / ray.y;
    // Solves for the pan that puts the ray's hit back at the stored z. With forward (0, -0.6,
    // 0.8), distance 200 and ground height 0, the camera is 120 up; a ray (0, -0.8, 0.6) runs 150,
    // so ground z 500 needs pan z 500 + 160 - 90 = 570.
    _cameraModel.PanPosition.z = anchor.Ground.z + forward.z * _cameraModel.ZoomDistance - along * ray.z;
}

void CameraControllerZoom::StepController() {
    if (!Active) {
        _pendingStep = 1.0f;
        _pendingAnchor.reset();
        _anchor.reset();
        return;
    }
    const bool pinching = _zoomGesture.IsRecognizedAndRecognizing();
    const bool stepping = _pendingStep != 1.0f;
    if (pinching || stepping) {
        const float old = _cameraModel.ZoomDistance;
        _cameraModel.ZoomDistance = old * (pinching ? _zoomDelta : 1.0f) * _pendingStep;
        if (stepping && _pendingAnchor) {
            HoldGroundUnder(*_pendingAnchor);
        }
        _pendingStep = 1.0f;
        _pendingAnchor.reset();
        // Older inertia must not add to a distance being set directly.
        _cameraModel.ZoomDistanceSpeed = 0.0f;
        const float dt = Engine::Time::DeltaTime();
        // Going from 200 to 190 in 0.02 s is -500 a second, cut to -40.
        _zoomSpeed = dt > 0.0f ? std::clamp((_cameraModel.ZoomDistance - old) / dt, -_maxZoomSpeed, _maxZoomSpeed) : 0.0f;
    } else if (!std::isnan(_zoomSpeed) && _zoomSpeed != 0.0f) {
        if (HandsOverFling) {
            _cameraModel.ZoomDistanceSpeed = _zoomSpeed;
        }
        _zoomSpeed = 0.0f;
    }
}

}  // namespace Game::Presentation::Camera
