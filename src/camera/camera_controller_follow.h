// Keeps an object at a chosen point of the screen by easing the pan position towards where the
// camera would have to look. Inactive until someone starts following; it hands control back to the
// pan when the object is gone or (when asked) has left the screen after being on it.
#pragma once

#include <optional>

#include "camera/camera_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_handle.h"

namespace Engine {
class Transform;
}

namespace Game::Presentation::Camera {

class CameraControllerFollow final : public CameraController {
public:
    static constexpr float _followStrength = 2.0f;

    explicit CameraControllerFollow(const CameraControllerSetup& setup) : CameraController(setup) {}

    // Without a screen position the object is kept at the middle of the camera's view.
    void StartFollowing(Engine::Transform* followObject, bool autoDisableIfObjectLeavesScreen,
                        std::optional<glm::vec2> positionOnScreenPixels = std::nullopt);
    bool HasFollowObject() const;

    void StepController() override;

private:
    Engine::ObjectHandle<Engine::GameObject> _followObject;
    glm::vec2 _desiredPositionOnScreen{0.0f};
    bool _followObjectWasOnScreen = false;
    bool _autoDisableIfObjectLeavesScreen = true;
};

}  // namespace Game::Presentation::Camera
