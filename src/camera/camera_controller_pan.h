// Drag to move along the track: while the pan gesture drags, the camera's ground point follows the
// finger along the forward axis only; when it lets go, the last drag speed becomes the pan inertia.
#pragma once

#include "camera/camera_controller.h"
#include "engine/core/bounds.h"
#include "input/gestures/pan_gesture.h"

namespace Game::Presentation::Camera {

class CameraControllerPan final : public CameraController {
public:
    // Scene-set; shared by reference with the position solver.
    struct Parameters {
        // How much narrower the soft boundary is than the hard one (both sides together, per axis),
        // and the divisor of the soft spring.
        float SoftBoundarySize = 300.0f;
        // Corners of the allowed pan area; x and z are used.
        glm::vec3 CollisionRectangleLB{0.0f};
        glm::vec3 CollisionRectangleRT{0.0f};
        // How much the area shrinks on each side as the camera zooms all the way out.
        float UpperBoundaryOffset = 0.0f;

        // c is the zoom coefficient: 0 zoomed in, 1 zoomed out.
        Engine::Bounds HardBoundary(float upperOffsetCoefficient, float minY, float maxY) const;
        Engine::Bounds SoftBoundary(float upperOffsetCoefficient, float minY, float maxY, float softYsize) const;
    };

    // Two percent of the longer screen side before a drag counts.
    static constexpr float kMinPanDistance = 0.02f;

    explicit CameraControllerPan(const CameraControllerSetup& setup);

    bool IsInputGestureActive() const { return Active && _panGesture.IsRecognizedAndRecognizing(); }
    Corvane::InputGestures::PanGesture& Gesture() { return _panGesture; }

    // Held keys pan along the track at this many units a second (0 when none is held).
    void SetKeyboardPan(float unitsPerSecond) { _keyboardPan = unitsPerSecond; }
    // Off for reduced motion: a drag or a key stops dead when it ends instead of gliding on.
    bool HandsOverFling = true;

    void StepController() override;

private:
    void OnRecognized();
    void OnDragging();

    glm::vec3 _beginPosition{0.0f};
    glm::vec3 _currentPosition{0.0f};
    glm::vec3 _currentSpeed{0.0f};
    float _keyboardPan = 0.0f;
    float _lastKeyboardPan = 0.0f;
    Corvane::InputGestures::PanGesture _panGesture;
};

}  // namespace Game::Presentation::Camera
