// The scale factor of a canvas.
#include "engine/ui/canvas_scaler.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/math.h"

namespace Engine::UI {

// Turns a screen size into the scale factor of a canvas, either a fixed one or one blended from
// the width and height ratios to the reference size. The setters keep the reference sizes and the
// fixed scale above zero, which the division and the logarithms rely on.
void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(resolution.x >= 1.0f && resolution.y >= 1.0f)) {
        throw std::invalid_argument("CanvasScaler::SetReferenceResolution: size below one pixel");
    }
    _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = Math::Clamp01(match);
}

void CanvasScaler::SetConstantScaleFactor(float scale) {
    if (!(scale > 0.0f)) {
        throw std::invalid_argument("CanvasScaler::SetConstantScaleFactor: scale must be above 0");
    }
    _constantScale = scale;
}

float CanvasScaler::MatchedScale(glm::vec2 screenSize, glm::vec2 reference, float match) {
    // For a 3840x1080 screen, a 1920x1080 reference and match 0.5, the logs are 1 and 0, their
    // blend is 0.5, and the result is about 1.41.
    float logWidth = std::log2(screenSize.x / reference.x);
    float logHeight = std::log2(screenSize.y / reference.y);
    return std::exp2(Math::Lerp(logWidth, logHeight, match));
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    if (_mode == ScaleMode::ConstantPixelSize) {
        return _constantScale;
    }
    return MatchedScale(screenSize, _referenceResolution, _match);
}

}  // namespace Engine::UI
