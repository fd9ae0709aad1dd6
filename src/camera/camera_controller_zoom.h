// Pinch to zoom: while the pinch drags, the zoom distance shrinks as the fingers spread; when it
// lets go, the last zoom speed (at most 40 units a second) becomes the zoom inertia.
#pragma once

#include <optional>

#include "camera/camera_controller.h"
#include "input/gestures/zoom_gesture.h"

namespace Game::Presentation::Camera {

class CameraControllerZoom final : public CameraController {
public:
    // Scene-set; shared by reference with the solvers and the tilt.
    struct Parameters {
        float MinHardCameraY = 100.0f;
        float MaxHardCameraY = 400.0f;
        float SoftCameraYSize = 50.0f;
        float SlopeAngleAtZoomIn = 40.0f;
        float SlopeAngleAtZoomOut = 60.0f;

        static float InverseScreenAspectRatio();
        float MaxHardCameraYAspectMatched() const;
        // 0 zoomed fully in, 1 fully out.
        float CalculateCoefficientFromHardY(float y) const;
    };

    static constexpr float _maxZoomSpeed = 40.0f;

    // A minimum above the aspect-matched maximum is brought down to it (in the shared record).
    CameraControllerZoom(const CameraControllerSetup& setup, Parameters& parameters);

    // Sends the camera all the way in or out; the inertia moves it and the limits stop it.
    void ZoomToLimit(bool zoomIn);
    Corvane::InputGestures::ZoomGesture& Gesture() { return _zoomGesture; }
    // One pinch frame by this distance factor, as a mouse wheel or a key gives it: the same path as
    // the fingers, so the limits and the inertia hold. With an anchor (a pointer, in pixels) the
    // ground under it stays under it, as far as panning along the track allows.
    void ApplyZoomStep(float zoomDelta, std::optional<glm::vec2> anchorPixels = std::nullopt);
    // Off for reduced motion: a pinch or a wheel step stops dead instead of gliding on.
    bool HandsOverFling = true;

    void StepController() override;
    // Run after the whole pipeline: puts the ground that was under an anchored step's pointer back
    // under it, now that the limits and the tilt have had their say.
    void FinishAnchoredStep();

private:
    struct Anchor {
        glm::vec3 Ground;
        glm::vec3 DirectionInCamera;
    };
    void HoldGroundUnder(glm::vec2 anchorPixels);

    Parameters& _parameters;
    float _zoomDelta = 1.0f;
    float _zoomSpeed = 0.0f;
    glm::vec3 _positionSpeed{0.0f};
    // A wheel step waiting for the next StepController.
    float _pendingStep = 1.0f;
    std::optional<glm::vec2> _pendingAnchor;
    std::optional<Anchor> _anchor;
    Corvane::InputGestures::ZoomGesture _zoomGesture;
};

}  // namespace Game::Presentation::Camera
