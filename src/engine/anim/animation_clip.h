// A clip of keyframes that move parts of an object: each curve drives the local position, local
// Euler angles (degrees, so a wheel can turn past 360 in one stretch) or local scale of one object,
// named by its path of child names below the player's object ("" for that object itself,
// "Bogie/Wheel" for a grandchild). Values between keys are linear; before the first key the first
// holds, after the last the last.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/wrap_mode.h"

namespace Engine {

class Transform;

enum class ClipProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    // In time order.
    std::vector<Keyframe> keys;

    glm::vec3 Evaluate(float time) const;
};

class AnimationClip {
public:
    // length in seconds, at least 0.
    AnimationClip(std::string name, float length, std::vector<ClipCurve> curves,
                  WrapMode wrapMode = WrapMode::Default);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    WrapMode GetWrapMode() const { return _wrapMode; }
    const std::vector<ClipCurve>& Curves() const { return _curves; }

    // Poses every target under root at the clip's time; targets that are not there are skipped.
    void SampleAt(Transform& root, float time) const;

private:
    std::string _name;
    float _length = 0.0f;
    std::vector<ClipCurve> _curves;
    WrapMode _wrapMode = WrapMode::Default;
};

}  // namespace Engine
