// The world camera's component.
#include "camera/camera_behaviour.h"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "app/presentation/presentation_context.h"
#include "camera/camera_controller_collider_constraint_solver.h"
#include "camera/camera_controller_follow.h"
#include "camera/camera_controller_position_constraint_solver.h"
#include "camera/camera_controller_position_decay.h"
#include "camera/camera_controller_zoom_constraint_solver.h"
#include "camera/camera_controller_zoom_decay.h"
#include "camera/camera_controller_zoom_tilt.h"
#include "camera/camera_custom_transform.h"
#include "camera/camera_model.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "input/gestures/input_gestures.h"
#include "input/input_manager.h"

namespace Game::Behaviour {

using namespace Game::Presentation::Camera;

// Defined here, where the controller, model and custom transform types are complete. The header
// only forward-declares them, and the unique_ptr members need the full types to destroy what they
// hold.
CameraBehaviour::CameraBehaviour() = default;
CameraBehaviour::~CameraBehaviour() = default;

// Throws before anything is built when the camera is missing. The model then stays null, which
// Update and LateUpdate take as the sign to do nothing.
void CameraBehaviour::Awake() {
    auto* camera = GetGameObject()->GetComponent<Engine::Camera>();
    if (camera == nullptr) {
        throw std::logic_error("CameraBehaviour on '" + GetGameObject()->Name() + "' needs a camera on its object");
    }
    auto* gestures = GetGameObject()->GetComponent<Corvane::InputGestures::InputGestures>();
    if (gestures == nullptr) {
        gestures = GetGameObject()->AddComponent<Corvane::InputGestures::InputGestures>();
    }

    // Must come before the model is built: it moves the object and scales the zoom limits in
    // place, so the home view recorded below belongs to the corrected pose. A second run would
    // multiply by the factor again.
    ApplyAspectCorrection();
    _cameraCustomTransform = std::make_unique<CameraCustomTransform>(*GetGameObject());
    _cameraModel = std::make_unique<CameraModel>(*GetGameObject(), ColliderObject, *_cameraCustomTransform);
    _homePanPosition = _cameraModel->PanPosition;
    _homeZoomDistance = _cameraModel->ZoomDistance;

    Game::Presentation::PresentationContext* context = Context();
    // The setup is a local, but the controller base copies the pointer, the references and the
    // plane out of it. A later change to _referencePlane would therefore not reach controllers
    // that already exist.
    const CameraControllerSetup setup{context != nullptr ? &context->InputManager() : nullptr, *gestures, *camera,
                                      *_cameraModel, _referencePlane};
    // The order of these calls is the order LateUpdate steps them in: gesture input first, then
    // following, then the decay of leftover speed, then the solvers that enforce the limits, and
    // the tilts last. A controller that moves the view after the solvers would escape their limits
    // for that frame.
    _controllers.push_back(std::make_unique<CameraControllerPan>(setup));
    _controllers.push_back(std::make_unique<CameraControllerRotation>(setup, RotationParameters));
    _controllers.push_back(std::make_unique<CameraControllerZoom>(setup, ZoomParameters));
    _controllers.push_back(std::make_unique<CameraControllerFollow>(setup));
    // Controllers start active, so following has to be switched off until StartFollowing supplies
    // an object.
    GetController<CameraControllerFollow>()->Deactivate();
    _controllers.push_back(std::make_unique<CameraControllerPositionDecay>(setup));
    _controllers.push_back(std::make_unique<CameraControllerZoomDecay>(setup));
    _controllers.push_back(std::make_unique<CameraControllerColliderConstraintSolver>(setup, ZoomParameters));
    _controllers.push_back(std::make_unique<CameraControllerPositionConstraintSolver>(setup, PanParameters, ZoomParameters));
    _controllers.push_back(std::make_unique<CameraControllerZoomConstraintSolver>(setup, ZoomParameters));
    _controllers.push_back(std::make_unique<CameraControllerZoomTilt>(setup, ZoomParameters));
    _controllers.push_back(std::make_unique<CameraControllerGyroTilt>(setup, context, GyroTiltParameters));
    // SetReducedMotion may have been called before the controllers existed, when it could only
    // store the flag. This passes the stored value on to pan and zoom.
    SetReducedMotion(_reducedMotion);
}

// A screen narrower than the shape the scene was made for gets a higher camera and wider limits,
// so the same stretch of track stays in view.
void CameraBehaviour::ApplyAspectCorrection() {
    if (!AspectRatioCorrection) {
        return;
    }
    const float aspect = GetGameObject()->GetComponent<Engine::Camera>()->Aspect();
    // Written as a negated comparison so that a NaN aspect is turned away along with zero and
    // negative ones. The second test prevents a division by zero in the reference shape.
    if (!(aspect > 0.0f) || ReferenceCameraWidthHeight.y == 0.0f) {
        return;
    }
    // With the default 2:1 reference, a screen of aspect 1.6 gives 2 / 1.6 = 1.25, so a camera at
    // local height 20 goes to 25 and both height limits grow by a quarter. A wider screen of
    // aspect 2.5 gives 0.8 and lowers them all.
    const float k = (ReferenceCameraWidthHeight.x / ReferenceCameraWidthHeight.y) / aspect;
    ZoomParameters.MinHardCameraY *= k;
    ZoomParameters.MaxHardCameraY *= k;
    Engine::Transform* transform = GetGameObject()->GetTransform();
    glm::vec3 position = transform->LocalPosition();
    position.y *= k;
    transform->SetLocalPosition(position);
}

void CameraBehaviour::SetReducedMotion(bool reduced) {
    _reducedMotion = reduced;
    if (auto* pan = GetController<CameraControllerPan>()) {
        pan->HandsOverFling = !reduced;
    }
    if (auto* zoom = GetController<CameraControllerZoom>()) {
        zoom->HandsOverFling = !reduced;
    }
}

void CameraBehaviour::Update() {
    if (_cameraModel != nullptr) {
        ReadWheelAndKeys();
    }
}

// Open popups block both wheel and keys. The pointer being over the interface matters only when
// overPointer is true, so held keys keep working there. Without a context there is nothing to ask,
// and input is allowed.
bool CameraBehaviour::DesktopInputAllowed(bool overPointer) const {
    Game::Presentation::PresentationContext* context = Context();
    if (context == nullptr) {
        return true;
    }
    auto& input = context->InputManager();
    if (!input.IsAllPopupsClosed()) {
        return false;
    }
    // The wheel over a panel belongs to the panel.
    return !overPointer || !input.IsPointerOverUi();
}

void CameraBehaviour::ReadWheelAndKeys() {
    using Engine::Input;
    using Engine::KeyCode;
    // Neither pointer is checked for null here: Update calls this only once the model exists, and
    // Awake creates both controllers right after it.
    auto* pan = GetController<CameraControllerPan>();
    auto* zoom = GetController<CameraControllerZoom>();

    const float wheel = Input::MouseScrollDelta().y;
    if (wheel != 0.0f && DesktopInputAllowed(true)) {
        // Rolling away from the player zooms in, as spreading two fingers does.
        // Towards the pointer, unless the view is held on a followed object.
        std::optional<glm::vec2> anchor;
        if (pan->Active) {
            anchor = Input::MousePosition();
        }
        // The factor scales the zoom distance, so below 1 is closer: one step of +1 gives 1 /
        // 1.15, about 0.87, and a step of -1 gives 1.15. Opposite steps cancel out because their
        // factors multiply to 1.
        zoom->ApplyZoomStep(std::pow(kWheelStepFactor, -wheel), anchor);
        _returningHome = false;
    }

    const bool keysAllowed = DesktopInputAllowed(false);
    float along = 0.0f;
    if (keysAllowed) {
        if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::D)) {
            along += 1.0f;
        }
        if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::A)) {
            along -= 1.0f;
        }
    }
    // Called every frame, also with zero, so that releasing the keys or opening a popup stops the
    // movement. Scaling by the distance keeps the apparent speed similar at any zoom: at distance
    // 50 the view moves 0.8 * 50 = 40 units a second. Opposite keys add up to zero.
    pan->SetKeyboardPan(along * kKeyPanPerSecond * _cameraModel->ZoomDistance);

    float zoomKeys = 0.0f;
    if (keysAllowed) {
        if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::Plus)) {
            zoomKeys -= 1.0f;
        }
        if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::Minus)) {
            zoomKeys += 1.0f;
        }
    }
    if (zoomKeys != 0.0f) {
        // Putting the frame time in the exponent makes the result independent of the frame rate.
        // Half a second of zooming out gives 2^0.5, about 1.41, whether it is spread over 10
        // frames or 60.
        zoom->ApplyZoomStep(std::pow(kKeyZoomPerSecond, zoomKeys * Engine::Time::DeltaTime()));
    }
    if (along != 0.0f || zoomKeys != 0.0f) {
        _returningHome = false;
    }
    // Checked after the held keys have cancelled any return, so pressing Home in the same frame
    // still starts one. A pan or zoom key that stays held ends it again on the next frame.
    if (keysAllowed && Input::GetKeyDown(KeyCode::Home)) {
        ReturnHome();
    }
}

void CameraBehaviour::ReturnHome() {
    if (_cameraModel == nullptr) {
        return;
    }
    // Following would keep pulling the view away from home, and speed left over from a fling would
    // push against the easing, so both are ended first. This also gives panning back if
    // StartFollowing had locked it.
    StopFollowing();
    _cameraModel->PanPositionSpeed = glm::vec3(0.0f);
    _cameraModel->ZoomDistanceSpeed = 0.0f;
    _returningHome = true;
    if (_reducedMotion) {
        _cameraModel->PanPosition = _homePanPosition;
        _cameraModel->ZoomDistance = _homeZoomDistance;
        _returningHome = false;
    }
}

void CameraBehaviour::StepHome() {
    if (!_returningHome) {
        return;
    }
    // A recognized drag or pinch takes over from the return, which is dropped for good rather than
    // resumed when the fingers lift.
    if (GetController<CameraControllerPan>()->Gesture().IsRecognizedAndRecognizing() ||
        GetController<CameraControllerZoom>()->Gesture().IsRecognizedAndRecognizing()) {
        _returningHome = false;
        return;
    }
    // The share of the remaining way covered this frame: at 60 frames a second 4 / 60, about
    // 0.067. Clamping makes a frame of a quarter second or longer land exactly on home instead of
    // overshooting.
    const float t = Engine::Math::Clamp01(kHomeEaseRate * Engine::Time::DeltaTime());
    _cameraModel->PanPosition = Engine::Math::Lerp(_cameraModel->PanPosition, _homePanPosition, t);
    _cameraModel->ZoomDistance = Engine::Math::Lerp(_cameraModel->ZoomDistance, _homeZoomDistance, t);
    // Easing by a share of the rest only approaches its target, so the last hundredth of a unit is
    // closed by a jump that ends the return.
    if (glm::distance(_cameraModel->PanPosition, _homePanPosition) < 0.01f &&
        std::abs(_cameraModel->ZoomDistance - _homeZoomDistance) < 0.01f) {
        _cameraModel->PanPosition = _homePanPosition;
        _cameraModel->ZoomDistance = _homeZoomDistance;
        _returningHome = false;
    }
}

void CameraBehaviour::LateUpdate() {
    if (_cameraModel == nullptr) {
        return;
    }
    // Runs ahead of the controllers so that the solvers apply their limits to the eased view as
    // well.
    StepHome();
    for (const auto& controller : _controllers) {
        // Steps inactive controllers too. Active is not looked at here, so a controller that
        // should rest must check it in its own step.
        controller->StepController();
    }
    // Placed after the whole loop, so it sees the zoom distance the solvers have settled on, and
    // before ApplyModel, so its result is part of this frame's pose.
    GetController<CameraControllerZoom>()->FinishAnchoredStep();
    _cameraCustomTransform->UpdateWeight();
    _cameraModel->ApplyModel();
    // Checked once the pose is written: the frame in which the player starts to pan still follows
    // the object, and the next one does not.
    if (IsFollowing() && GetController<CameraControllerPan>()->IsInputGestureActive()) {
        StopFollowing();
    }
}

void CameraBehaviour::ZoomIn() {
    if (auto* zoom = GetController<CameraControllerZoom>()) {
        zoom->ZoomToLimit(true);
    }
}

void CameraBehaviour::ZoomOut() {
    if (auto* zoom = GetController<CameraControllerZoom>()) {
        zoom->ZoomToLimit(false);
    }
}

bool CameraBehaviour::IsFollowing() const {
    const auto* follow = GetController<CameraControllerFollow>();
    return follow != nullptr && follow->Active;
}

void CameraBehaviour::StartFollowing(Engine::Transform* followObject, bool forceFullZoomIn, bool lockPan,
                                     bool autoDisableIfObjectLeavesScreen, std::optional<glm::vec2> positionOnScreenPixels) {
    auto* follow = GetController<CameraControllerFollow>();
    if (follow == nullptr) {
        return;
    }
    follow->Activate();
    follow->StartFollowing(followObject, autoDisableIfObjectLeavesScreen, positionOnScreenPixels);
    if (forceFullZoomIn) {
        ZoomIn();
    }
    // An inactive pan controller fails IsInputEnabled, and the wheel then zooms without the
    // pointer as anchor. Passing false on a later call unlocks panning again.
    GetController<CameraControllerPan>()->Active = !lockPan;
}

void CameraBehaviour::StopFollowing() {
    if (auto* follow = GetController<CameraControllerFollow>()) {
        follow->Deactivate();
    }
    if (auto* pan = GetController<CameraControllerPan>()) {
        pan->Activate();
    }
}

bool CameraBehaviour::IsCustomTransformEnabled() const {
    return _cameraCustomTransform != nullptr && _cameraCustomTransform->IsEnabled();
}

// Before Awake there is no custom transform to receive this, and the request is dropped, not
// remembered.
void CameraBehaviour::EnableCustomTransform(Engine::Transform* customTransform) {
    if (_cameraCustomTransform != nullptr) {
        _cameraCustomTransform->Enable(customTransform);
    }
}

void CameraBehaviour::DisableCustomTransform() {
    if (_cameraCustomTransform != nullptr) {
        _cameraCustomTransform->Disable();
    }
}

}  // namespace Game::Behaviour
