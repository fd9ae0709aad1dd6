// What a clip fades: an interaction group, or anything else with one opacity for itself and what it holds.
// The animator finds it among the components of a curve's target object.
#pragma once

namespace Engine {

class IAnimatedAlpha {
public:
    virtual ~IAnimatedAlpha() = default;
    // 0 transparent, 1 opaque.
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace Engine
