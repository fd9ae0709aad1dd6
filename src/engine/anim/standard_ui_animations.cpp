/*
 * Assembles the clips and state graphs for popups and list entries. The helpers at the top make
 * two-point curves and states, the clip functions combine curves, and the controller functions
 * link the clips into states through their next names. Each call builds new objects, so callers
 * that want to share a clip or controller must keep the returned pointer.
 */
#include "engine/anim/standard_ui_animations.h"

#include <string>
#include <vector>

namespace Engine {

namespace {

UiClipCurve ScaleCurve(float from, float to, float seconds, Ease ease) {
    return UiClipCurve::Tween("", UiClipProperty::LocalScale, UiClipCurve::Vector(glm::vec3(from)),
                              UiClipCurve::Vector(glm::vec3(to)), 0.0f, seconds, ease);
}

UiClipCurve AlphaCurve(float from, float to, float seconds) {
    return UiClipCurve::Tween("", UiClipProperty::GroupAlpha, UiClipCurve::Alpha(from),
                              UiClipCurve::Alpha(to), 0.0f, seconds);
}

// The speed is left at AnimatorState's default of 1, so a clip's length is also its duration at an
// animator speed of 1.
AnimatorState State(std::string_view name, std::shared_ptr<const UiAnimationClip> clip, std::string_view next,
                    std::vector<std::string> tags = {}) {
    AnimatorState state;
    state.name = std::string(name);
    state.clip = std::move(clip);
    state.next = std::string(next);
    state.tags = std::move(tags);
    return state;
}

}  // namespace

std::shared_ptr<const UiAnimationClip> StandardUiAnimations::PopupOpenClip() {
    // Ease::Out maps progress 0.5 to 0.75, so most of the growth comes early. The fade uses the
    // same duration so that both finish together.
    return std::make_shared<UiAnimationClip>(
        std::string(kStatePopupOpen), kPopupSeconds,
        std::vector<UiClipCurve>{ScaleCurve(kPopupClosedScale, 1.0f, kPopupSeconds, Ease::Out),
                                 AlphaCurve(0.0f, 1.0f, kPopupSeconds)});
}

std::shared_ptr<const UiAnimationClip> StandardUiAnimations::PopupCloseClip() {
    // Ease::In is Ease::Out run backwards, so the closing scale retraces the opening one.
    return std::make_shared<UiAnimationClip>(
        std::string(kStatePopupClose), kPopupSeconds,
        std::vector<UiClipCurve>{ScaleCurve(1.0f, kPopupClosedScale, kPopupSeconds, Ease::In),
                                 AlphaCurve(1.0f, 0.0f, kPopupSeconds)});
}

std::shared_ptr<const UiAnimationClip> StandardUiAnimations::FadeInClip() {
    return std::make_shared<UiAnimationClip>(
        std::string(kStateFadeIn), kListFadeSeconds,
        std::vector<UiClipCurve>{AlphaCurve(0.0f, 1.0f, kListFadeSeconds)});
}

std::shared_ptr<const UiAnimationClip> StandardUiAnimations::FadeOutClip() {
    return std::make_shared<UiAnimationClip>(
        std::string(kStateFadeOut), kListFadeSeconds,
        std::vector<UiClipCurve>{AlphaCurve(1.0f, 0.0f, kListFadeSeconds)});
}

std::shared_ptr<const UiAnimationClip> StandardUiAnimations::ResetClip() {
    // A length of 0 means the state has ended as soon as it is evaluated; the animator still
    // samples the clip before passing on, which is what applies this pose.
    return std::make_shared<UiAnimationClip>(
        std::string(kStateReset), 0.0f,
        std::vector<UiClipCurve>{ScaleCurve(1.0f, 1.0f, 0.0f, Ease::Linear), AlphaCurve(1.0f, 1.0f, 0.0f)});
}

std::shared_ptr<const AnimatorController> StandardUiAnimations::PopupController() {
    auto controller = std::make_shared<AnimatorController>("Popup");
    const std::vector<std::string> idle{std::string(kTagIdle)};
    // Added first, so it becomes the default state and the one a disabled animator returns to.
    controller->AddState(State(kStatePopupOpen, PopupOpenClip(), kStateIdle));
    // With no clip, this state poses nothing and the pose PopupOpen ended on remains.
    controller->AddState(State(kStateIdle, nullptr, {}, idle));
    controller->AddState(State(kStatePopupClose, PopupCloseClip(), kStateClose));
    controller->AddState(State(kStateClose, nullptr, {}));
    controller->Validate();
    return controller;
}

std::shared_ptr<const AnimatorController> StandardUiAnimations::ListItemController() {
    auto controller = std::make_shared<AnimatorController>("ListItem");
    const std::vector<std::string> idle{std::string(kTagIdle)};
    // Must stay first to be the default, so that an entry enabled again starts opaque at full
    // scale even if it had faded out.
    controller->AddState(State(kStateReset, ResetClip(), kStateIdle, idle));
    controller->AddState(State(kStateFadeIn, FadeInClip(), kStateIdle));
    // Idle leaves the alpha alone, so the entry stays at 0 until another state poses it.
    controller->AddState(State(kStateFadeOut, FadeOutClip(), kStateIdle));
    controller->AddState(State(kStateIdle, nullptr, {}, idle));
    // Checked only now, because the states above name Idle before it is added.
    controller->Validate();
    return controller;
}

}  // namespace Engine
