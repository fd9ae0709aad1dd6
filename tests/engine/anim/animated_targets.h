// Stand-ins for an interface group and graphic: they remember what the animator last set.
#pragma once

#include "engine/anim/i_animated_alpha.h"
#include "engine/anim/i_animated_color.h"
#include "engine/scene/component.h"

class RecordingGroup final : public Engine::Component, public Engine::IAnimatedAlpha {
public:
    void SetAlpha(float value) override { alpha = value; }
    float alpha = -1.0f;
};

class RecordingGraphic final : public Engine::Component, public Engine::IAnimatedColor {
public:
    void SetColor(Engine::Color value) override { color = value; }
    Engine::Color color;
};
