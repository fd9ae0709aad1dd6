/*
 * Pairs six shader names with the config's current values, building the list once and refreshing
 * it on each call.
 */
#include "world/doze_material_config.h"

namespace Game::Presentation::Rendering {

const std::vector<MultiMaterialConfig::ShaderValueField>& Doze_Material_Config::GetFieldsAndValues() {
    if (_fields.empty()) {
        _fields = {{"_AmbientLight", {}}, {"_Saturation", {}},   {"_ToneCorrection", {}},
                   {"_FogColorFar", {}},  {"_FogColorNear", {}}, {"_FogDistance", {}}};
    }
    // Matched by position, so these indices and the name order above must change together.
    _fields[0].Value = _AmbientLight;
    _fields[1].Value = _Saturation;
    _fields[2].Value = _ToneCorrection;
    _fields[3].Value = _FogColorFar;
    _fields[4].Value = _FogColorNear;
    _fields[5].Value = _FogDistance;
    return _fields;
}

}  // namespace Game::Presentation::Rendering
