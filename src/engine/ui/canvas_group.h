// An interaction group: fades and switches off input for everything under its object.
//
// Groups nest: the alpha of a graphic is the product of every active group's alpha above it (its own
// object included), and input or ray casts are allowed only when every such group allows them. A
// group with ignoreParentGroups stops the walk: the groups above it no longer count. Groups that are
// disabled, or on inactive objects, do not count.
#pragma once

#include "engine/anim/i_animated_alpha.h"
#include "engine/scene/component.h"

namespace Engine::UI {

// The fades of interface clips (popups opening and closing, list entries joining and leaving) drive
// its alpha.
class CanvasGroup : public Component, public IAnimatedAlpha {
public:
    // 0 invisible .. 1 opaque; clamped.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) override;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The combined values for object, from the groups on it and above it.
    static float CombinedAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine::UI
