// Runs a callback once an animator has finished a state or left it, then removes itself: the way
// code waits for a one-off animation ("Reward", "Shake") without polling the animator itself.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"

namespace Utils {

class AnimatorEventDispatcher : public Engine::Component {
public:
    // Null or destroyed counts as finished.
    Engine::ObjectHandle<Engine::Animator> Animator;
    std::string StateName;
    std::function<void()> OnCompleted;

    void Init(Engine::Animator* animator, std::string stateName, std::function<void()> onCompleted);

protected:
    // Each frame: unless the animator is in StateName (layer 0) short of its end, runs OnCompleted
    // once and destroys this component.
    void Update() override;
};

}  // namespace Utils
