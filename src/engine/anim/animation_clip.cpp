/*
 * Turns keyframes into poses. SampleAt finds each curve's target by its path below the root,
 * evaluates the curve and writes the result to the one transform property it names. Clips hold no
 * playback position, so many players can share one and pass their own time.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/clip_target.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/transform.h"

namespace Engine {

// Needs keys in time order. With keys at 1 s and 3 s, time 1.5 gives t = 0.25, a quarter of the
// way between their values.
glm::vec3 ClipCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return glm::vec3(0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The two range checks above guarantee a key on either side, so neither after nor after - 1
    // leaves the vector.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

AnimationClip::AnimationClip(std::string name, float length, std::vector<ClipCurve> curves, WrapMode wrapMode)
    : _name(std::move(name)), _length(length), _curves(std::move(curves)), _wrapMode(wrapMode) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(length >= 0.0f)) {
        throw std::invalid_argument("AnimationClip '" + _name + "': negative length");
    }
}

void AnimationClip::SampleAt(Transform& root, float time) const {
    for (const ClipCurve& curve : _curves) {
        Transform* target = FindClipTarget(root, curve.path);
        if (target == nullptr || curve.keys.empty()) {
            continue;
        }
        const glm::vec3 value = curve.Evaluate(time);
        switch (curve.property) {
            case ClipProperty::LocalPosition:
                target->SetLocalPosition(value);
                break;
            case ClipProperty::LocalEulerAngles:
                // Angles are interpolated as plain degrees before conversion, so 0 to 720 makes
                // two full turns.
                target->SetLocalRotation(Math::Euler(value));
                break;
            case ClipProperty::LocalScale:
                target->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace Engine
