#include "input/doze_standalone_input_module.h"

#include <utility>

#include "engine/input/input.h"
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
    if (allowed == nullptr) {
        return true;
    }
    RaycastAll(position, _filterHits);
    if (_filterHits.empty()) {
        return false;
    }
    Engine::GameObject* hit = _filterHits.front().gameObject;
    return hit == allowed || hit->GetTransform()->IsChildOf(allowed->GetTransform());
}

void DozeStandaloneInputModule::Press(glm::vec2 position) {
    if (Pointer().pressed) {
        // A new press replaces the old one; let the base class close it without a click.
        _filteredPress = false;
    }
    _swallowingPress = false;
    if (!IsAllowed(position)) {
        if (Pointer().pressed) {
            PointerCancel();
        }
        _swallowingPress = true;
        return;
    }
    _filteredPress = IsInteractionFilterActive();
    PointerDown(position);
}

void DozeStandaloneInputModule::Move(glm::vec2 position) {
    if (!_swallowingPress) {
        PointerMove(position);
    }
}

void DozeStandaloneInputModule::Release(glm::vec2 position) {
    if (_swallowingPress) {
        _swallowingPress = false;
        return;
    }
    PointerUp(position);
    if (_filteredPress) {
        _filteredPress = false;
        // A copy: the reaction may set a new filter, which replaces the stored one.
        std::function<void()> reaction = _reactionOnInteractionFilter;
        if (reaction) {
            reaction();
        }
    }
}

void DozeStandaloneInputModule::Cancel() {
    _swallowingPress = false;
    _filteredPress = false;
    PointerCancel();
}

void DozeStandaloneInputModule::Update() {
    if (ReadsInput()) {
        ProcessFilteredInput();
    }
}

void DozeStandaloneInputModule::ProcessFilteredInput() {
    using Engine::Input;
    for (const Engine::Touch& touch : Input::Touches()) {
        if (touch.fingerId != Input::kMouseFingerId) {
            continue;
        }
        switch (touch.phase) {
            case Engine::TouchPhase::Began:
                Press(touch.position);
                break;
            case Engine::TouchPhase::Moved:
                Move(touch.position);
                break;
            case Engine::TouchPhase::Stationary:
                break;
            case Engine::TouchPhase::Ended:
                Release(touch.position);
                break;
            case Engine::TouchPhase::Canceled:
                Cancel();
                break;
        }
        return;
    }
    if (Input::MouseAsTouch()) {
        return;
    }
    const glm::vec2 mouse = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        Press(mouse);
    } else if (Input::GetMouseButtonUp(0)) {
        Release(mouse);
    } else if (Input::GetMouseButton(0) && mouse != Pointer().position) {
        Move(mouse);
    }
}

}  // namespace KR7Application::Presentation
