/*
 * Turns a time into a pose for a tree of transforms. SampleAt finds each curve's target, asks
 * Evaluate for the eased value and writes it to the transform or to an alpha or colour component.
 * It neither wraps the time nor looks at the clip's length, so a caller that loops must pass a
 * wrapped time. Sampling changes nothing in the clip, so one clip can pose several roots.
 */
#include "engine/anim/ui_animation_clip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/clip_target.h"
#include "engine/anim/i_animated_alpha.h"
#include "engine/anim/i_animated_color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/transform.h"

namespace Engine {

glm::vec4 UiClipCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return glm::vec4(0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The two returns above rule out both ends, so after and after - 1 are real keys. When two
    // inner keys share a time, the later one starts the new span, which makes a jump. Keys of 0 at
    // 1 s and 10 at 3 s give t = 0.25 at 1.5 s, so 2.5 with a linear ease.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const UiKeyframe& key) { return t < key.time; });
    const UiKeyframe& b = *after;
    const UiKeyframe& a = *(after - 1);
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * ApplyEase(a.ease, t);
}

UiClipCurve UiClipCurve::Tween(std::string path, UiClipProperty property, glm::vec4 from, glm::vec4 to,
                               float start, float end, Ease ease) {
    // The end key's ease is never read, since no key follows it.
    return UiClipCurve{std::move(path), property, {{start, from, ease}, {end, to, Ease::Linear}}};
}

UiAnimationClip::UiAnimationClip(std::string name, float length, std::vector<UiClipCurve> curves,
                                 WrapMode wrapMode)
    : _name(std::move(name)),
      _length(length),
      _curves(std::move(curves)),
      _wrapMode(wrapMode == WrapMode::Loop ? WrapMode::Loop : WrapMode::Once) {
    // Written this way round so that NaN is refused too.
    if (!(length >= 0.0f)) {
        throw std::invalid_argument("UiAnimationClip '" + _name + "': negative length");
    }
}

void UiAnimationClip::SampleAt(Transform& root, float time) const {
    for (const UiClipCurve& curve : _curves) {
        Transform* target = FindClipTarget(root, curve.path);
        if (target == nullptr || curve.keys.empty()) {
            continue;
        }
        const glm::vec4 value = curve.Evaluate(time);
        switch (curve.property) {
            case UiClipProperty::LocalScale:
                target->SetLocalScale(glm::vec3(value));
                break;
            case UiClipProperty::LocalPosition:
                target->SetLocalPosition(glm::vec3(value));
                break;
            case UiClipProperty::LocalEulerAngles:
                // Angles are eased per axis before they become a rotation, so 350 to 10 turns back
                // through 180 instead of 20 degrees forward.
                target->SetLocalRotation(Math::Euler(glm::vec3(value)));
                break;
            case UiClipProperty::GroupAlpha:
                if (auto* group = target->GetGameObject()->GetComponent<IAnimatedAlpha>()) {
                    group->SetAlpha(value.x);
                }
                break;
            case UiClipProperty::GraphicColor:
                if (auto* graphic = target->GetGameObject()->GetComponent<IAnimatedColor>()) {
                    graphic->SetColor(Color(value.r, value.g, value.b, value.a));
                }
                break;
        }
    }
}

}  // namespace Engine
