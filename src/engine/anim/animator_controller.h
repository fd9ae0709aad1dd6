// The asset an Animator plays: its named states and the one it starts in. Built once at setup and then
// shared, read-only, by every animator that uses it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_state.h"

namespace Engine {

class AnimatorController {
public:
    explicit AnimatorController(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // Throws std::invalid_argument for an empty or repeated name or a negative speed. The first state
    // added becomes the default one.
    void AddState(AnimatorState state);
    // Null for an unknown name.
    const AnimatorState* FindState(std::string_view name) const;
    const std::vector<AnimatorState>& States() const { return _states; }

    const AnimatorState* DefaultState() const { return FindState(_defaultState); }
    // Throws std::invalid_argument for an unknown name.
    void SetDefaultState(std::string_view name);

    // Throws std::invalid_argument, naming the state, when a state passes to a state that is not there
    // or when there is no state at all. Animators check their controller with it.
    void Validate() const;

private:
    std::string _name;
    // Never changes after setup, so animators may keep pointers into it.
    std::vector<AnimatorState> _states;
    std::string _defaultState;
};

}  // namespace Engine
