#include "content/scenes/world_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "camera/camera_behaviour.h"
#include "camera/motion_preference.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "input/gestures/input_gestures.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_behaviour.h"

namespace Content {

namespace {

// The view is made for a 16:9 screen; narrower ones get a higher camera so the same stretch of
// track stays in view.
constexpr float kReferenceAspectWidth = 16.0f;
constexpr float kReferenceAspectHeight = 9.0f;
// The ends of the limits ease the view back over this much track.
constexpr float kSoftBoundary = 8.0f;
constexpr float kSoftZoomBand = 4.0f;
// The track limits follow the train at this interval: vehicles change only with the player's stock.
constexpr float kRefreshSeconds = 0.5f;

float StartPitch() {
    const float t = std::clamp((WorldCamera::kStartDistance - WorldCamera::kMinHeight) /
                                   (WorldCamera::kMaxDistance - WorldCamera::kMinHeight),
                               0.0f, 1.0f);
    return WorldCamera::kPitchNear + (WorldCamera::kPitchFar - WorldCamera::kPitchNear) * t;
}

}  // namespace

Game::Behaviour::CameraBehaviour* WorldCamera::Attach(Engine::Camera& camera, const AI::Trains::AITrainBehaviour& train,
                                                      Engine::PlayerPrefs* store) {
    Engine::GameObject* object = camera.GetGameObject();
    const bool wasActive = object->ActiveSelf();
    // Fields are set before the camera component wakes up and reads them.
    object->SetActive(false);

    const float pitch = glm::radians(StartPitch());
    const float heading = glm::radians(kHeading);
    const glm::vec3 forward{std::sin(heading) * std::cos(pitch), -std::sin(pitch), std::cos(heading) * std::cos(pitch)};
    const glm::vec3 lookAt{0.0f, 0.0f, kStartTrackZ};
    Engine::Transform* transform = object->GetTransform();
    transform->SetLocalPosition(lookAt - forward * kStartDistance);
    transform->SetLocalRotation(Engine::Math::Euler(StartPitch(), kHeading, 0.0f));

    if (object->GetComponent<Corvane::InputGestures::InputGestures>() == nullptr) {
        object->AddComponent<Corvane::InputGestures::InputGestures>();
    }
    auto* behaviour = object->AddComponent<Game::Behaviour::CameraBehaviour>();
    behaviour->AspectRatioCorrection = true;
    behaviour->ReferenceCameraWidthHeight = {kReferenceAspectWidth, kReferenceAspectHeight};
    behaviour->ZoomParameters.MinHardCameraY = kMinHeight;
    behaviour->ZoomParameters.MaxHardCameraY = kMaxDistance;
    behaviour->ZoomParameters.SoftCameraYSize = kSoftZoomBand;
    behaviour->ZoomParameters.SlopeAngleAtZoomIn = kPitchNear;
    behaviour->ZoomParameters.SlopeAngleAtZoomOut = kPitchFar;
    behaviour->PanParameters.SoftBoundarySize = kSoftBoundary;
    behaviour->PanParameters.UpperBoundaryOffset = 0.0f;

    auto* limits = object->AddComponent<TrainViewLimits>();
    limits->Train = &train;
    limits->Camera = behaviour;
    limits->Refresh();

    if (store != nullptr) {
        behaviour->SetReducedMotion(Game::Presentation::Camera::MotionPreference(*store).ReducedMotion());
    }
    object->SetActive(wasActive);
    if (store != nullptr) {
        // Again once awake: the controllers it applies to exist from then on.
        behaviour->SetReducedMotion(Game::Presentation::Camera::MotionPreference(*store).ReducedMotion());
    }
    return behaviour;
}

void TrainViewLimits::Refresh() {
    if (Train == nullptr || Camera == nullptr) {
        return;
    }
    float length = 0.0f;
    for (const AI::Trains::AITrainVehicleBehaviour* vehicle : Train->Vehicles()) {
        if (vehicle != nullptr) {
            length += vehicle->Length;
        }
    }
    // The train lies along its object's forward axis, the locomotive's front at the origin.
    const Engine::Transform* trainTransform = Train->GetGameObject()->GetTransform();
    glm::vec3 front = trainTransform->Position();
    glm::vec3 tail = trainTransform->TransformPoint({0.0f, 0.0f, -length});
    if (const Engine::Transform* parent = GetGameObject()->GetTransform()->Parent()) {
        front = parent->InverseTransformPoint(front);
        tail = parent->InverseTransformPoint(tail);
    }
    _rear = std::min(front.z, tail.z) - WorldCamera::kBehindMargin;
    _front = std::max(front.z, tail.z) + WorldCamera::kAheadMargin;
    auto& pan = Camera->PanParameters;
    pan.CollisionRectangleLB = {front.x - 50.0f, 0.0f, _rear};
    pan.CollisionRectangleRT = {front.x + 50.0f, 0.0f, _front};
}

void TrainViewLimits::Update() {
    _sinceRefresh += Engine::Time::DeltaTime();
    if (_sinceRefresh >= kRefreshSeconds) {
        _sinceRefresh = 0.0f;
        Refresh();
    }
}

}  // namespace Content
