// A clip for interface objects: keyframed local scale, local position, local Euler angles (degrees),
// group alpha and graphic colour, each curve driving one object named by its path below the animated
// object (clip_target.h). Every value is a vec4: positions, scales and angles use x, y, z; alpha uses
// x; colours are r, g, b, a. Between two keys the value moves by the first key's ease; before the
// first key the first holds, after the last the last.
//
// Alpha and colour reach the target through IAnimatedAlpha and IAnimatedColor, found among the target
// object's components, so any group or graphic can be animated without this library knowing it.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/anim/wrap_mode.h"
#include "engine/core/color.h"

namespace Engine {

class Transform;

enum class UiClipProperty { LocalScale, LocalPosition, LocalEulerAngles, GroupAlpha, GraphicColor };

struct UiKeyframe {
    float time = 0.0f;
    glm::vec4 value{0.0f};
    // How the value moves from this key to the next.
    Ease ease = Ease::Linear;
};

struct UiClipCurve {
    std::string path;
    UiClipProperty property = UiClipProperty::LocalScale;
    // In time order.
    std::vector<UiKeyframe> keys;

    glm::vec4 Evaluate(float time) const;

    // A curve from `from` at time `start` to `to` at time `end`.
    static UiClipCurve Tween(std::string path, UiClipProperty property, glm::vec4 from, glm::vec4 to,
                             float start, float end, Ease ease = Ease::Linear);
    static glm::vec4 Vector(glm::vec3 value) { return glm::vec4(value, 0.0f); }
    static glm::vec4 Alpha(float alpha) { return glm::vec4(alpha, 0.0f, 0.0f, 0.0f); }
    static glm::vec4 Colour(Color color) { return glm::vec4(color.r, color.g, color.b, color.a); }
};

class UiAnimationClip {
public:
    // length in seconds, at least 0 (a clip of length 0 sets a pose at once). Default wrap means once.
    UiAnimationClip(std::string name, float length, std::vector<UiClipCurve> curves,
                    WrapMode wrapMode = WrapMode::Once);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool IsLooping() const { return _wrapMode == WrapMode::Loop; }
    const std::vector<UiClipCurve>& Curves() const { return _curves; }

    // Poses every target under root at the clip's time; a target that is not there, or that has no
    // alpha or colour component for an alpha or colour curve, is skipped.
    void SampleAt(Transform& root, float time) const;

private:
    std::string _name;
    float _length = 0.0f;
    std::vector<UiClipCurve> _curves;
    WrapMode _wrapMode = WrapMode::Once;
};

}  // namespace Engine
