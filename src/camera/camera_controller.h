// The base of the camera's controllers: each reads and writes the shared camera model once a frame,
// in the order the camera behaviour fixed. Gives them the screen-ray intersections with the ground.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/plane.h"
#include "engine/scene/ray.h"

namespace Engine {
class Camera;
}

namespace Corvane::InputGestures {
class InputGestures;
}

namespace KR7Application::Presentation {
class InputManager;
}

namespace Game::Presentation::Camera {

class CameraModel;

// What every controller is built with. None of it is owned: the camera behaviour holds it all.
struct CameraControllerSetup {
    // May be null (no presentation context): the camera then always may move.
    KR7Application::Presentation::InputManager* inputManager = nullptr;
    Corvane::InputGestures::InputGestures& inputGestures;
    Engine::Camera& camera;
    CameraModel& cameraModel;
    Engine::Plane referencePlane;
};

class CameraController {
public:
    // The largest vertical part a ray keeps for the altitude intersection: level or rising rays
    // are tipped down this much, so they still meet the ground somewhere.
    static constexpr float _maxRayY = -0.01f;
    // How far along a ray the altitude intersection may reach.
    static constexpr float _maxAltitudeDistance = 500.0f;

    explicit CameraController(const CameraControllerSetup& setup);
    virtual ~CameraController() = default;

    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;

    bool Active = true;

    void Activate() { Active = true; }
    void Deactivate() { Active = false; }

    virtual void StepController() = 0;

protected:
    // The reference plane under a screen point (pixels) or along a ray.
    glm::vec3 GetPlaneIntersectionPoint(glm::vec2 screenPosPixels) const;
    // The same, or nothing (and no error) for a point above the horizon: for a pointer that may be
    // anywhere on the screen.
    std::optional<glm::vec3> TryPlaneIntersectionPoint(glm::vec2 screenPosPixels) const;
    // The camera's ray through a screen point, in the space the camera model works in.
    Engine::Ray ModelSpaceRay(glm::vec2 screenPosPixels) const;
    glm::vec3 GetPlaneIntersectionPoint(const Engine::Ray& ray) const;
    // A level plane max(1, cameraAltitude) below the ray's origin.
    glm::vec3 GetPlaneIntersectionPoint(glm::vec2 screenPosPixels, float cameraAltitude) const;
    glm::vec3 GetPlaneIntersectionPoint(const Engine::Ray& ray, float cameraAltitude) const;

    // The veto the gesture controllers give their gestures: no while the input manager says the
    // camera must stay, else whether this controller takes part.
    bool IsInputEnabled() const;

    KR7Application::Presentation::InputManager* _inputManager;
    Corvane::InputGestures::InputGestures& _inputGestures;
    Engine::Camera& _camera;
    CameraModel& _cameraModel;
    Engine::Plane _referencePlane;
};

}  // namespace Game::Presentation::Camera
