// The twist that leaves the view alone.
#include "camera/camera_controller_rotation.h"

#include "input/gestures/input_gestures.h"

namespace Game::Presentation::Camera {

// Records the centre and angle of a twist for the getters to return. The constructor first fits
// the soft angle to the hard one, then subscribes the callbacks that do the recording and
// registers the gesture; the step itself is empty.
CameraControllerRotation::CameraControllerRotation(const CameraControllerSetup& setup, Parameters& parameters)
    : CameraController(setup), _parameters(parameters), _rotateGesture([this] { return IsInputEnabled(); }) {
    if (_parameters.RotationHardBoundaryAngle <= _parameters.RotationSoftBoundaryAngle) {
        _parameters.RotationSoftBoundaryAngle = _parameters.RotationHardBoundaryAngle - 1.0f;
    }
    _rotateGesture.GestureRecognizedEvent.Subscribe([this](Corvane::InputGestures::RotateGesture& gesture) {
        // Checked at each event, so the shared switch works at any time; while off, the last
        // recorded values stay.
        if (_parameters.EnableRotation) {
            _rotationCenter = GetPlaneIntersectionPoint(gesture.RotateCenterPositionPixels());
            _rotationDeltaAngle = 0.0f;
        }
    });
    _rotateGesture.GestureDraggingEvent.Subscribe([this](Corvane::InputGestures::RotateGesture& gesture) {
        if (_parameters.EnableRotation) {
            _rotationCenter = GetPlaneIntersectionPoint(gesture.RotateCenterPositionPixels());
            _rotationDeltaAngle = -gesture.RotateDeltaAngleDegrees();
        }
    });
    _inputGestures.AddGesture(&_rotateGesture);
}

}  // namespace Game::Presentation::Camera
