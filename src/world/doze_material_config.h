// The six values every world material shares: ambient light, saturation, tone correction, the two
// fog colours and the fog distance. The world's look (WorldVariationsBehaviour) writes them.
#pragma once

#include "world/multi_material_config.h"

namespace Game::Presentation::Rendering {

class Doze_Material_Config final : public MultiMaterialConfig {
public:
    Engine::Color _AmbientLight{0.4f, 0.4f, 0.45f, 1.0f};
    float _Saturation = 1.0f;
    float _ToneCorrection = 1.0f;
    Engine::Color _FogColorFar{0.75f, 0.85f, 0.95f, 1.0f};
    Engine::Color _FogColorNear{0.75f, 0.85f, 0.95f, 1.0f};
    float _FogDistance = 0.0f;

    // Named exactly like the fields, in that order.
    const std::vector<ShaderValueField>& GetFieldsAndValues() override;

private:
    std::vector<ShaderValueField> _fields;
};

}  // namespace Game::Presentation::Rendering
