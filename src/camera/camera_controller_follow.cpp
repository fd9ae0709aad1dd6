// Following an object on screen.
#include "camera/camera_controller_follow.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "camera/camera_behaviour.h"
#include "camera/camera_model.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Game::Presentation::Camera {

// Eases the pan towards a spot from which the followed object shows at the wanted pixel.
// StartFollowing stores the target as an object handle and clears the seen-on-screen flag;
// StepController then reads both every active frame. Once the handle is dead, whether the object
// went away or the step dropped it, the step asks the CameraBehaviour on the camera's object to
// stop following.
void CameraControllerFollow::StartFollowing(Engine::Transform* followObject, bool autoDisableIfObjectLeavesScreen,
                                            std::optional<glm::vec2> positionOnScreenPixels) {
    _followObject = followObject != nullptr ? followObject->GetGameObject() : nullptr;
    _autoDisableIfObjectLeavesScreen = autoDisableIfObjectLeavesScreen;
    _followObjectWasOnScreen = false;
    _desiredPositionOnScreen = positionOnScreenPixels.value_or(
        glm::vec2(static_cast<float>(_cameraModel.PixelWidth() / 2), static_cast<float>(_cameraModel.PixelHeight() / 2)));
}

bool CameraControllerFollow::HasFollowObject() const {
    return _followObject.IsAlive();
}

void CameraControllerFollow::StepController() {
    if (!Active) {
        return;
    }
    if (Engine::GameObject* object = _followObject.Get()) {
        const glm::vec3 objectPosition = object->GetTransform()->Position();
        const glm::vec3 onScreen = _cameraModel.ScreenToWorldPoint(_desiredPositionOnScreen);
        const glm::vec3 towards = Engine::Math::Normalize(onScreen - _camera.GetGameObject()->GetTransform()->LocalPosition());
        const float distance = glm::distance(objectPosition, _cameraModel.Position());
        // Backing off from the object against the pixel's ray, by the present camera distance,
        // puts the object on that ray.
        glm::vec3 target = objectPosition - towards * distance;
        const glm::vec3 forward = _cameraModel.Forward();
        // Slides the camera spot along the view down to height 0, where the pan point lies: from y
        // 100 with forward.y -0.5 the factor is 200, which lowers it by 100. A level view has no
        // such point and would divide by zero.
        if (std::abs(forward.y) > 0.0f) {
            target += forward * std::abs(target.y) / std::abs(forward.y);
        }
        _cameraModel.PanPosition =
            Engine::Math::Lerp(_cameraModel.PanPosition, target, _followStrength * Engine::Time::DeltaTime());

        if (_autoDisableIfObjectLeavesScreen) {
            const glm::vec3 screen = _camera.WorldToScreenPoint(objectPosition);
            const Engine::Rect pixels = _camera.PixelRect();
            const bool inside = screen.x >= pixels.xMin() && screen.x <= pixels.xMax() && screen.y >= pixels.yMin() &&
                                screen.y <= pixels.yMax();
            if (inside) {
                // Leaving counts only after this is set, so an object that starts off screen can
                // still be panned into view.
                _followObjectWasOnScreen = true;
            } else if (_followObjectWasOnScreen) {
                _followObject.Reset();
            }
        }
    }
    if (!_followObject.IsAlive()) {
        if (auto* behaviour = _camera.GetGameObject()->GetComponent<Game::Behaviour::CameraBehaviour>()) {
            behaviour->StopFollowing();
        }
    }
}

}  // namespace Game::Presentation::Camera
