// The camera state record and the pose it gives.
#include "camera/camera_model.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "camera/camera_custom_transform.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/transform.h"

namespace Game::Presentation::Camera {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Throwing here, during the constructor's member initialisation, means no CameraModel can exist
// with a null _renderCamera, so the pixel size and screen methods use it unchecked.
Engine::Camera* RequireCamera(Engine::GameObject& object) {
    auto* camera = object.GetComponent<Engine::Camera>();
    if (camera == nullptr) {
        throw std::logic_error("CameraModel: the object '" + object.Name() + "' has no camera");
    }
    return camera;
}

}  // namespace

CameraModel::CameraModel(Engine::GameObject& camera, const Engine::TerrainCollider* collider,
                         CameraCustomTransform& customTransform)
    : _camera(camera), _renderCamera(RequireCamera(camera)), _collider(collider),
      _cameraCustomTransform(customTransform) {
    InitTransformation();
}

void CameraModel::InitTransformation() {
    const glm::vec3 p = _camera.GetTransform()->LocalPosition();
    const glm::vec3 f = _camera.GetTransform()->Forward();
    // Follows the view line down to y = 0, which supposes a camera above the ground looking down.
    // From (0, 10, 0) with a forward of (0, -0.5, 0.866) the step is 20 long and lands at (0, 0,
    // 17.3).
    PanPosition = p + f * std::abs(p.y / f.y);
    PanPositionSpeed = glm::vec3(0.0f);
    ZoomDistance = glm::distance(PanPosition, p);
    ZoomDistanceSpeed = 0.0f;
    const glm::vec3 above{PanPosition.x, p.y, PanPosition.z};
    // The angle between the level line to the spot above the pan point and the sloping line to the
    // point itself: 30 degrees in the example above.
    ZoomVerticalAngle = Engine::Math::Angle(Engine::Math::Normalize(above - p), Engine::Math::Normalize(PanPosition - p));
    RotationHorizontalAngle =
        Engine::Math::SignedAngle(Engine::Math::kForward, Engine::Math::Normalize(above - p), Engine::Math::kUp);
    // Filled here too, so that LastPosition and LastRotation hold a real pose before the first
    // ApplyModel.
    _lastPosition = Position();
    _lastRotation = Rotation();
}

glm::vec3 CameraModel::Forward() const {
    const float yaw = RotationHorizontalAngle * kDegreesToRadians;
    const float pitch = ZoomVerticalAngle * kDegreesToRadians;
    // Already of unit length: zero angles give (0, 0, 1), and a pitch of 90 points straight down.
    return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

glm::vec3 CameraModel::Position() const {
    return PanPosition - Forward() * ZoomDistance;
}

glm::quat CameraModel::Rotation() const {
    // Euler gets the fields in degrees as they are, while Forward must convert them for the sine
    // and cosine.
    return Engine::Math::Euler(ZoomVerticalAngle, RotationHorizontalAngle, 0.0f);
}

int CameraModel::PixelWidth() const {
    return static_cast<int>(_renderCamera->PixelRect().width);
}

int CameraModel::PixelHeight() const {
    return static_cast<int>(_renderCamera->PixelRect().height);
}

void CameraModel::ApplyModel() {
    // Kept before the blend, which then changes only the local copies, so a custom transform never
    // feeds back into the model.
    _lastPosition = Position();
    _lastRotation = Rotation();
    glm::vec3 position = _lastPosition;
    glm::quat rotation = _lastRotation;
    _cameraCustomTransform.ModifyPositionRotation(position, rotation);
    _camera.GetTransform()->SetLocalPosition(position);
    _camera.GetTransform()->SetLocalRotation(rotation);
}

glm::vec3 CameraModel::ScreenToWorldPoint(glm::vec2 screenPosition) const {
    return _renderCamera->ScreenToWorldPoint(screenPosition);
}

glm::vec3 CameraModel::CalculatePositionOnCollider(glm::vec3 position) const {
    if (_collider != nullptr) {
        // The start height is absolute and position.y plays no part: terrain from y = 1000 down to
        // y = 0 is within reach.
        const Engine::Ray down({position.x, _raycastLength, position.z}, {0.0f, -1.0f, 0.0f});
        Engine::RaycastHit hit;
        if (_collider->Raycast(down, hit, _raycastLength)) {
            return hit.point;
        }
    }
    return {position.x, 0.0f, position.z};
}

}  // namespace Game::Presentation::Camera
