// The entry animation rules of DefaultLayoutElementAnimator for code that holds an animator without
// being a component: busy until the animator rests in a state tagged "Idle".
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/object_handle.h"

namespace Utils::LayoutAnimator {

class ElementAnimationHandler {
public:
    ElementAnimationHandler() = default;
    explicit ElementAnimationHandler(Engine::Animator* animator) : ElementAnimator(animator) {}

    // May be unset or gone: then nothing animates and nothing plays.
    Engine::ObjectHandle<Engine::Animator> ElementAnimator;
    std::string TagIdle = "Idle";

    // True while the animator, active and enabled, is in a state not tagged TagIdle.
    bool IsAnimating() const;
    bool CompareCurrentTag(const std::string& tag) const;
    // Plays that state; without an animator it logs an error.
    void Play(const std::string& stateName);
};

}  // namespace Utils::LayoutAnimator
