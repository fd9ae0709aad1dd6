// One state of an animator controller: a clip played at a speed, tags that let callers ask what kind of
// state it is ("Idle" for resting states), and the state it passes to when its clip ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ui_animation_clip.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    // Shared: one clip asset serves every popup or list entry that uses it. Null for a state that
    // poses nothing and lasts no time.
    std::shared_ptr<const UiAnimationClip> clip;
    // Playback rate, at least 0: 2 runs twice as fast, 0 holds.
    float speed = 1.0f;
    std::vector<std::string> tags;
    // The state entered when the clip first reaches its end; empty to stay.
    std::string next;

    bool HasTag(std::string_view tag) const;
    float Length() const { return clip != nullptr ? clip->Length() : 0.0f; }
    bool IsLooping() const { return clip != nullptr && clip->IsLooping(); }
};

}  // namespace Engine
