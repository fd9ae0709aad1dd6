// Maps the reference resolution the interface was laid out for onto the real screen.
//
// ScaleWithScreenSize blends the width ratio and the height ratio in log space: match 0 follows the
// width, 1 the height, 0.5 the geometric mean, so a screen twice as wide and half as tall as the
// reference keeps scale 1 at 0.5. ConstantPixelSize uses the fixed scale factor.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace Engine::UI {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static constexpr glm::vec2 kDefaultReferenceResolution{1920.0f, 1080.0f};

    ScaleMode Mode() const { return _mode; }
    void SetMode(ScaleMode mode) { _mode = mode; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    // Sizes below 1 pixel are errors (std::invalid_argument).
    void SetReferenceResolution(glm::vec2 resolution);
    // 0 width .. 1 height; clamped.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    // Used by ConstantPixelSize; must be above 0 (std::invalid_argument).
    float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float scale);

    float ScaleFactorFor(glm::vec2 screenSize) const;
    static float MatchedScale(glm::vec2 screenSize, glm::vec2 reference, float match);

private:
    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 _referenceResolution = kDefaultReferenceResolution;
    float _match = 0.0f;
    float _constantScale = 1.0f;
};

}  // namespace Engine::UI
