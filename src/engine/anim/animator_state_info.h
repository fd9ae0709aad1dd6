// What an Animator reports about the state it is in: which state, its tags, and how far it has got.
// It points into the animator's controller, so read it at once rather than keeping it.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/animator_state.h"

namespace Engine {

class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;
    AnimatorStateInfo(const AnimatorState* state, float normalizedTime)
        : _state(state), _normalizedTime(normalizedTime) {}

    // Empty, and no tags, for an animator without a controller.
    const std::string& Name() const;
    bool IsName(std::string_view name) const { return _state != nullptr && _state->name == name; }
    bool IsTag(std::string_view tag) const { return _state != nullptr && _state->HasTag(tag); }
    // 0 at the state's start, 1 at its end. A looping state keeps counting (1.25 is a quarter into its
    // second pass); a state that plays once stays at 1 from its end on. A state of length 0 is at 1 at
    // once.
    float NormalizedTime() const { return _normalizedTime; }
    // Seconds of clip, before the state's speed.
    float Length() const { return _state != nullptr ? _state->Length() : 0.0f; }
    float Speed() const { return _state != nullptr ? _state->speed : 0.0f; }
    bool IsLooping() const { return _state != nullptr && _state->IsLooping(); }

private:
    const AnimatorState* _state = nullptr;
    float _normalizedTime = 0.0f;
};

}  // namespace Engine
