// Drag along the track.
#include "camera/camera_controller_pan.h"

#include "camera/camera_model.h"
#include "engine/scene/time.h"
#include "input/gestures/input_gestures.h"

namespace Game::Presentation::Camera {

// Turns drags and held keys into pan movement, and builds the boxes that bound the pan. The
// gesture callbacks only record a position and a speed; StepController later writes them to the
// camera model. There a running drag comes first, then the fling it left, then the keyboard.
Engine::Bounds CameraControllerPan::Parameters::HardBoundary(float upperOffsetCoefficient, float minY, float maxY) const {
    const glm::vec3 centre = (CollisionRectangleLB + CollisionRectangleRT) / 2.0f;
    const glm::vec3 span = CollisionRectangleRT - CollisionRectangleLB;
    // The offset applies to both sides: 50 at coefficient 0.5 takes 50 off the whole span, 25 at
    // each edge.
    const float shrink = 2.0f * UpperBoundaryOffset * upperOffsetCoefficient;
    const glm::vec3 size{span.x - shrink, maxY - minY, span.z - shrink};
    return {{centre.x, (minY + maxY) / 2.0f, centre.z}, size / 2.0f};
}

Engine::Bounds CameraControllerPan::Parameters::SoftBoundary(float upperOffsetCoefficient, float minY, float maxY,
                                                             float softYsize) const {
    Engine::Bounds box = HardBoundary(upperOffsetCoefficient, minY + softYsize, maxY - softYsize);
    // Extents are half sizes, so 300 takes 150 off each side here and narrows the box by 300 in
    // all.
    box.extents.x -= SoftBoundarySize / 2.0f;
    box.extents.z -= SoftBoundarySize / 2.0f;
    return box;
}

CameraControllerPan::CameraControllerPan(const CameraControllerSetup& setup)
    : CameraController(setup), _panGesture([this] { return IsInputEnabled(); }) {
    _panGesture.SetMinPanDistance(kMinPanDistance);
    _panGesture.GestureRecognizedEvent.Subscribe([this](Corvane::InputGestures::PanGesture&) { OnRecognized(); });
    _panGesture.GestureDraggingEvent.Subscribe([this](Corvane::InputGestures::PanGesture&) { OnDragging(); });
    _inputGestures.AddGesture(&_panGesture);
}

void CameraControllerPan::OnRecognized() {
    // Both start equal so that a step before the first drag event leaves the camera where it is.
    _beginPosition = _currentPosition = _cameraModel.LastPosition();
    _currentSpeed = glm::vec3(0.0f);
}

void CameraControllerPan::OnDragging() {
    const float altitude = _beginPosition.y;
    const glm::vec3 p0 = GetPlaneIntersectionPoint(_panGesture.DragStartPositionPixels(), altitude);
    const glm::vec3 p1 = GetPlaneIntersectionPoint(_panGesture.DragCurrentPositionPixels(), altitude);
    const glm::vec3 p2 = GetPlaneIntersectionPoint(_panGesture.DragPreviousPositionPixels(), altitude);
    // Measured from the start of the drag, not added up per frame, so errors do not pile up. The
    // camera moves against the finger: ground points going from z 10 to 14 take it from 50 to 46.
    _currentPosition.z = _beginPosition.z - (p1 - p0).z;
    const float dt = Engine::Time::DeltaTime();
    // A frame of no time gives no fling rather than an infinite one.
    const glm::vec3 velocity = dt > 0.0f ? (p2 - p1) / dt : glm::vec3(0.0f);
    _currentSpeed = {0.0f, velocity.y, velocity.z};
}

void CameraControllerPan::StepController() {
    if (!Active) {
        // Forgetting both values keeps a key held before deactivation from causing a glide later.
        _keyboardPan = _lastKeyboardPan = 0.0f;
        return;
    }
    if (_panGesture.IsRecognizedAndRecognizing()) {
        // The drag tracks the camera's position, while the model stores the pan point; this offset
        // converts one to the other.
        const glm::vec3 offset = _cameraModel.LastPosition() - _cameraModel.PanPosition;
        _cameraModel.PanPosition = {_currentPosition.x - offset.x, 0.0f, _currentPosition.z - offset.z};
        _cameraModel.PanPositionSpeed = glm::vec3(0.0f);
    } else if (_currentSpeed != glm::vec3(0.0f)) {
        if (HandsOverFling) {
            _cameraModel.PanPositionSpeed = {_currentSpeed.x, 0.0f, _currentSpeed.z};
        }
        // Cleared even when no fling is handed over, so the speed is used at most once.
        _currentSpeed = glm::vec3(0.0f);
    } else if (_keyboardPan != 0.0f) {
        _cameraModel.PanPosition.z += _keyboardPan * Engine::Time::DeltaTime();
        _cameraModel.PanPositionSpeed = glm::vec3(0.0f);
    } else if (_lastKeyboardPan != 0.0f && HandsOverFling) {
        // Letting go of a key glides out like letting go of a drag.
        _cameraModel.PanPositionSpeed = {0.0f, 0.0f, _lastKeyboardPan};
    }
    _lastKeyboardPan = _keyboardPan;
}

}  // namespace Game::Presentation::Camera
