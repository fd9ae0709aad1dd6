// A directional light (the sun): parallel rays along its transform's forward, with a colour and an
// intensity; no shadows. The world shader takes the first enabled one; without any, only the
// ambient light of the materials lights the world.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Engine {

class Light final : public Component {
public:
    // The light the world is lit by: the first enabled one, or null.
    static Light* Main();
    static const std::vector<Light*>& AllLights();

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    // Where the light travels: the transform's forward.
    glm::vec3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    float _intensity = 1.0f;
};

}  // namespace Engine
