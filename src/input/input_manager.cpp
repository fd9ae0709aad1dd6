/*
 * Decides whether a press belongs to the interface or to the world by combining the popup state,
 * the touch phase and a ray cast through the current event system. Mouse button 0 and the first
 * touch are treated alike when a press begins or ends. The camera and selection checks are built
 * from the smaller questions, and the ray casts share one result buffer, so a later query
 * overwrites the hits of an earlier one. The interaction filter itself lives in the registered
 * behaviour, and the popup manager's back key guard asks about it through this object.
 */
#include "input/input_manager.h"

#include <glm/geometric.hpp>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/log.h"
#include "ui/popups/popup_manager.h"

namespace KR7Application::Presentation {

namespace {

// The interface layer, or anything drawn by a canvas whatever layer it was made on: a panel built
// without setting its layer must still keep the world's camera and taps from acting under it.
bool IsOnUiLayer(const Engine::GameObject* object) {
    return object != nullptr &&
           (object->Layer() == Engine::GameObject::kUiLayer || object->GetComponentInParent<Engine::UI::Canvas>() != nullptr);
}

bool FirstTouchIn(Engine::TouchPhase phase) {
    return Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == phase;
}

}  // namespace

InputManager::InputManager(Corvane::PopupController::PopupManager& popups) : _popups(popups) {
    // The guard captures this, which is why the destructor has to remove it from the popup
    // manager, which lives longer.
    _popups.SetBackKeyGuard([this] { return IsInteractionFilterActive(); });
}

InputManager::~InputManager() {
    _popups.SetBackKeyGuard(nullptr);
}

void InputManager::FilterInteraction(Engine::GameObject* excludedObject, std::function<void()> reaction) {
    if (ActiveBehaviour == nullptr) {
        Corvane::Common::Log::Warning("No input manager behaviour to filter interaction", "Input");
        return;
    }
    ActiveBehaviour->FilterInteraction(excludedObject, std::move(reaction));
}

bool InputManager::IsInteractionFilterActive() const {
    return ActiveBehaviour != nullptr && ActiveBehaviour->IsInteractionFilterActive();
}

float InputManager::ClickTreshold() const {
    return static_cast<float>(Engine::Screen::Width()) * ClickTresholdPercent;
}

// Both bounds are checked before GetTouch, so a negative index or an absent finger simply answers
// false.
bool InputManager::IsTouchActiveAndMoved(int touchNumber) const {
    return touchNumber >= 0 && Engine::Input::TouchCount() > touchNumber &&
           Engine::Input::GetTouch(touchNumber).phase == Engine::TouchPhase::Moved;
}

bool InputManager::IsTouchJustBegan() const {
    return Engine::Input::GetMouseButtonDown(0) || FirstTouchIn(Engine::TouchPhase::Began);
}

bool InputManager::IsTouchJustEnded() const {
    return Engine::Input::GetMouseButtonUp(0) || FirstTouchIn(Engine::TouchPhase::Ended);
}

bool InputManager::IsAllPopupsClosed() const {
    // A const method does not make the referenced manager const; this alias restricts the calls
    // below to its const members.
    const Corvane::PopupController::PopupManager& popups = _popups;
    return popups.PopupParent() == nullptr || !popups.IsAnyVisibleInstance();
}

// In frames where no touch begins this answers false without a ray cast, so IsCameraMovable stays
// true while a drag that began earlier crosses a panel.
bool InputManager::IsTouchOverUi() {
    if (!IsTouchJustBegan()) {
        return false;
    }
    for (const Engine::UI::RaycastResult& hit : RaycastPointer()) {
        if (IsOnUiLayer(hit.gameObject)) {
            return true;
        }
    }
    return false;
}

bool InputManager::IsPointerOverUi() {
    for (const Engine::UI::RaycastResult& hit : RaycastPointer()) {
        if (IsOnUiLayer(hit.gameObject)) {
            return true;
        }
    }
    return false;
}

// Looks at the event system's selected object, not at what lies under the pointer at release.
bool InputManager::IsReleaseOverUi() const {
    const Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    return events != nullptr && IsOnUiLayer(events->CurrentSelected()) && IsTouchJustEnded();
}

bool InputManager::IsCameraMovable() {
    return IsAllPopupsClosed() && !IsTouchOverUi();
}

bool InputManager::IsWorldObjectSelectable() {
    return IsAllPopupsClosed() && !IsTouchOverUi() && !IsReleaseOverUi();
}

// Squared lengths are compared to avoid a root. On a screen 1000 pixels wide the limit is 20,
// squared 400: a move of (15, 15) gives 450 and is refused, (10, 10) gives 200 and goes on to the
// other checks.
bool InputManager::IsWorldObjectSelectable(const Engine::UI::PointerEventData& pointerEvent) {
    const glm::vec2 moved = pointerEvent.position - pointerEvent.pressPosition;
    const float limit = ClickTreshold();
    if (glm::dot(moved, moved) >= limit * limit) {
        return false;
    }
    return IsWorldObjectSelectable();
}

const std::vector<Engine::UI::RaycastResult>& InputManager::RaycastPointer() {
    // Cleared before the event system is looked up, so that without one callers get an empty list
    // and not the hits of an earlier call.
    _hits.clear();
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    if (events == nullptr) {
        return _hits;
    }
    // The mouse position only follows a finger when the mouse stands in for touch 0; on a phone the
    // primary touch is where the pointer is.
    const glm::vec2 at = Engine::Input::TouchCount() > 0 ? Engine::Input::GetTouch(0).position
                                                         : Engine::Input::MousePosition();
    events->RaycastAll(at, _hits);
    return _hits;
}

}  // namespace KR7Application::Presentation
