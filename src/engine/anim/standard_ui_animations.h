// The animation states every popup and every animated list entry share, built in code so that a popup
// or list template only has to add an Animator with one of these controllers.
//
// Popup: "PopupOpen" scales from 0.8 to 1 and fades from 0 to 1, then rests in "Idle" (tag "Idle");
// "PopupClose" scales back to 0.8 and fades out, then passes to "Close", the state in which the popup
// hides itself. It starts in "PopupOpen", so a popup shown without being told still animates in.
//
// List entry: "FadeIn" fades from 0 to 1 and rests in "Idle"; "FadeOut" fades to 0 and then rests in
// "Idle" too (invisible), which is what lets the list reuse the entry once it has gone; "Reset" sets
// the resting pose (opaque, scale 1) at once and passes to "Idle". "Reset" and "Idle" carry the tag
// "Idle"; it starts in "Reset".
//
// Every curve drives the animator's own object: its scale, and its IAnimatedAlpha for the fades.
#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/anim/ui_animation_clip.h"

namespace Engine {

class StandardUiAnimations {
public:
    StandardUiAnimations() = delete;

    static constexpr std::string_view kTagIdle = "Idle";
    static constexpr std::string_view kStateIdle = "Idle";
    static constexpr std::string_view kStatePopupOpen = "PopupOpen";
    static constexpr std::string_view kStatePopupClose = "PopupClose";
    static constexpr std::string_view kStateClose = "Close";
    static constexpr std::string_view kStateFadeIn = "FadeIn";
    static constexpr std::string_view kStateFadeOut = "FadeOut";
    static constexpr std::string_view kStateReset = "Reset";

    // 0.25 s: long enough to read as a motion, short enough not to keep the player waiting.
    static constexpr float kPopupSeconds = 0.25f;
    // 0.8: the popup grows out of a slightly smaller self rather than out of a point.
    static constexpr float kPopupClosedScale = 0.8f;
    static constexpr float kListFadeSeconds = 0.25f;

    static std::shared_ptr<const UiAnimationClip> PopupOpenClip();
    static std::shared_ptr<const UiAnimationClip> PopupCloseClip();
    static std::shared_ptr<const UiAnimationClip> FadeInClip();
    static std::shared_ptr<const UiAnimationClip> FadeOutClip();
    static std::shared_ptr<const UiAnimationClip> ResetClip();

    static std::shared_ptr<const AnimatorController> PopupController();
    static std::shared_ptr<const AnimatorController> ListItemController();
};

}  // namespace Engine
