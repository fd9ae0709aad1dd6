// Tints a graphic from one colour to another through the hues (in hue, saturation and value), over
// a short time: a price that turns red when the player cannot afford it.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"
#include "engine/ui/graphic.h"
#include "ui/helpers/hsv_color.h"

namespace Utils {

class ColorInterpolationBehaviour : public Engine::Component {
public:
    // Null, or destroyed, means nothing to tint.
    Engine::ObjectHandle<Engine::UI::Graphic> GraphicToColorize;
    // Only hue, saturation and value are used: the graphic ends opaque.
    Engine::Color ColorFrom = Engine::Color::White();
    Engine::Color ColorTo = Engine::Color::White();
    // Seconds; a time of (almost) 0 changes nothing.
    float TransitionTime = 0.25f;
    bool StartWhenEnabled = true;

    // Starts again from ColorFrom; the first step happens at once, in this frame.
    void StartTransition();

protected:
    void OnEnable() override;

private:
    Engine::Routine Transition();

    HsvColor _colorFromHsv;
    HsvColor _colorToHsv;
    float _elapsedTime = 0.0f;
    Engine::RoutineHandle _routine;
};

}  // namespace Utils
