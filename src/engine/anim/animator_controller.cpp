/*
 * Builds and checks the named set of states an animator runs through. States refer to each other
 * and to the default by name, and FindState resolves those names with a linear search. AddState
 * leaves next unchecked, so a state may name one added later; Validate checks those links once the
 * set is complete.
 */
#include "engine/anim/animator_controller.h"

#include <stdexcept>

namespace Engine {

void AnimatorController::AddState(AnimatorState state) {
    if (state.name.empty()) {
        throw std::invalid_argument("AnimatorController '" + _name + "': a state without a name");
    }
    if (FindState(state.name) != nullptr) {
        throw std::invalid_argument("AnimatorController '" + _name + "': state '" + state.name +
                                    "' added twice");
    }
    // The negated test also refuses a NaN speed.
    if (!(state.speed >= 0.0f)) {
        throw std::invalid_argument("AnimatorController '" + _name + "': state '" + state.name +
                                    "' has a negative speed");
    }
    if (_defaultState.empty()) {
        _defaultState = state.name;
    }
    // Growing the vector can move the states, so pointers from FindState hold only once adding is
    // over.
    _states.push_back(std::move(state));
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : _states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    if (FindState(name) == nullptr) {
        throw std::invalid_argument("AnimatorController '" + _name + "': no state '" + std::string(name) +
                                    "' to start in");
    }
    _defaultState = std::string(name);
}

void AnimatorController::Validate() const {
    if (_states.empty()) {
        throw std::invalid_argument("AnimatorController '" + _name + "' has no states");
    }
    // An empty next means the state stays, so it needs no target.
    for (const AnimatorState& state : _states) {
        if (!state.next.empty() && FindState(state.next) == nullptr) {
            throw std::invalid_argument("AnimatorController '" + _name + "': state '" + state.name +
                                        "' passes to unknown state '" + state.next + "'");
        }
    }
}

}  // namespace Engine
