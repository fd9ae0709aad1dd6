// The entry handler a list adds to an entry template that brings none: it plays the entry's fade
// states on its animator ("FadeIn" on joining, "FadeOut" on leaving, "Reset" whenever it is shown
// again) and reports the entry busy until the animator rests in a state tagged "Idle". Without an
// animator it shows and hides the entry at once.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "ui/layout_animator/i_layout_element_handler.h"

namespace Utils::LayoutAnimator {

class DefaultLayoutElementAnimator : public Engine::Component, public ILayoutElementHandler {
public:
    // Taken from its own object when it is created, unless set before.
    Engine::ObjectHandle<Engine::Animator> DefaultAnimator;
    std::string TagIdle = "Idle";
    std::string StateFadeIn = "FadeIn";
    std::string StateFadeOut = "FadeOut";
    std::string StateReset = "Reset";

    void OnAddedToLayoutGroup() override;
    void OnRemovedFromLayoutGroup() override;
    // True while the animator, active and enabled, is in a state not tagged TagIdle.
    bool IsAnimating() const override;
    // With an animator: when it is not animating. Without one nothing ever plays, so the entry can
    // always be hidden or reused at once.
    bool IsReusable() const override;

    bool CompareCurrentTag(const std::string& tag) const;
    // Plays that state; without an animator it logs an error naming the object.
    void PlayCustom(const std::string& animName);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Utils::LayoutAnimator
