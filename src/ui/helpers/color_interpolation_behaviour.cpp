/*
 * Tints the graphic in a routine that takes one step per frame. StartTransition converts both
 * colours once and resets the clock that Transition advances.
 */
#include "ui/helpers/color_interpolation_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/ui/graphic.h"
#include "ui/helpers/graphic_color.h"

namespace Utils {

namespace {

// Shorter transitions count as none: dividing by them would only make noise.
constexpr float kMinTransitionTime = 0.00001f;

}  // namespace

void ColorInterpolationBehaviour::OnEnable() {
    if (StartWhenEnabled) {
        StartTransition();
    }
}

void ColorInterpolationBehaviour::StartTransition() {
    // Two routines at once would both advance _elapsedTime, and the tint would run too fast.
    StopRoutine(_routine);
    _routine = {};
    if (!GraphicToColorize) {
        return;
    }
    _colorFromHsv = RgbToHsv(ColorFrom);
    _colorToHsv = RgbToHsv(ColorTo);
    _elapsedTime = 0.0f;
    _routine = StartRoutine(Transition());
}

Engine::Routine ColorInterpolationBehaviour::Transition() {
    while (_elapsedTime < TransitionTime && std::abs(TransitionTime) > kMinTransitionTime) {
        _elapsedTime += Engine::Time::DeltaTime();
        // Capped so the last step lands on ColorTo: 0.24 s plus a 0.016 s frame is 0.256 of 0.25
        // s, which counts as 1.
        const float t = std::min(_elapsedTime / TransitionTime, 1.0f);
        if (Engine::UI::Graphic* graphic = GraphicToColorize.Get()) {
            graphic->SetColour(ToGraphicColor(HsvToRgb(LerpHsv(_colorFromHsv, _colorToHsv, t))));
        }
        co_await Engine::WaitFrame{};
    }
}

}  // namespace Utils
