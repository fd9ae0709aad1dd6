/*
 * Gates pointer input by one object before it reaches the base event system. Press raycasts to
 * decide whether the pointer starts on the filter object and records the verdict in that pointer's
 * slot. Move and Release go by the recorded verdict, not by a fresh raycast, so changing the
 * filter does not alter a press already under way. The protected hooks forward to the same four
 * methods, so input read each frame and input fed from outside take one path.
 */
#include "input/doze_standalone_input_module.h"

#include <utility>

#include "engine/scene/game_object.h"

namespace KR7Application::Presentation {

void DozeStandaloneInputModule::FilterInteraction(Engine::GameObject* excludedObject,
                                                  std::function<void()> reaction) {
    _interactableObject = excludedObject;
    _reactionOnInteractionFilter = std::move(reaction);
}

bool DozeStandaloneInputModule::IsInteractionFilterActive() const {
    return _interactableObject.IsAlive();
}

bool DozeStandaloneInputModule::IsAllowed(glm::vec2 position) {
    Engine::GameObject* allowed = _interactableObject.Get();
    // Also the case once the filter object has been destroyed, so a vanished object cannot keep
    // the rest of the interface locked.
    if (allowed == nullptr) {
        return true;
    }
    RaycastAll(position, _filterHits);
    if (_filterHits.empty()) {
        return false;
    }
    // Only the first hit counts, so an object hit ahead of the allowed one blocks it.
    Engine::GameObject* hit = _filterHits.front().gameObject;
    return hit == allowed || hit->GetTransform()->IsChildOf(allowed->GetTransform());
}

void DozeStandaloneInputModule::Press(int pointerId, glm::vec2 position) {
    if (!IsValidPointerId(pointerId)) {
        return;
    }
    PressState& press = _presses[static_cast<std::size_t>(pointerId)];
    // A new press replaces the old one; the base class closes that one without a click.
    press = PressState{};
    if (!IsAllowed(position)) {
        // PointerDown is not reached on this path, so a press still held on this pointer is closed
        // here; its later moves and release will be swallowed.
        if (Pointer(pointerId).pressed) {
            PointerCancel(pointerId);
        }
        press.swallowing = true;
        return;
    }
    press.filtered = IsInteractionFilterActive();
    PointerDown(pointerId, position);
}

void DozeStandaloneInputModule::Move(int pointerId, glm::vec2 position) {
    if (IsValidPointerId(pointerId) && !_presses[static_cast<std::size_t>(pointerId)].swallowing) {
        PointerMove(pointerId, position);
    }
}

void DozeStandaloneInputModule::Release(int pointerId, glm::vec2 position) {
    if (!IsValidPointerId(pointerId)) {
        return;
    }
    PressState& press = _presses[static_cast<std::size_t>(pointerId)];
    // Copied and cleared before PointerUp and the reaction run, so either may start a new press on
    // this pointer without losing its state.
    const PressState was = press;
    press = PressState{};
    if (was.swallowing) {
        return;
    }
    PointerUp(pointerId, position);
    if (was.filtered) {
        // A copy: the reaction may set a new filter, which replaces the stored one.
        std::function<void()> reaction = _reactionOnInteractionFilter;
        if (reaction) {
            reaction();
        }
    }
}

void DozeStandaloneInputModule::Cancel(int pointerId) {
    // Clearing the slot drops the filtered mark too, so a cancelled press does not run the
    // reaction.
    if (IsValidPointerId(pointerId)) {
        _presses[static_cast<std::size_t>(pointerId)] = PressState{};
    }
    PointerCancel(pointerId);
}

void DozeStandaloneInputModule::OnPress(int pointerId, glm::vec2 position) {
    Press(pointerId, position);
}

void DozeStandaloneInputModule::OnMove(int pointerId, glm::vec2 position) {
    Move(pointerId, position);
}

void DozeStandaloneInputModule::OnRelease(int pointerId, glm::vec2 position) {
    Release(pointerId, position);
}

void DozeStandaloneInputModule::OnCancel(int pointerId) {
    Cancel(pointerId);
}

}  // namespace KR7Application::Presentation
