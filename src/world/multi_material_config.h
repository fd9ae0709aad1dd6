// Writes a list of named shader values into a set of materials: each subclass says which values
// (GetFieldsAndValues), and every write goes through the guarded setters, so a material whose shader
// lacks a property is skipped for that property only. Writes whenever it is enabled, and whenever
// ApplyPropertiesToMaterials is called.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "world/material_utils.h"

namespace Engine {
class Texture;
}

namespace Game::Presentation::Rendering {

class MultiMaterialConfig : public Engine::Component {
public:
    // A value of a kind the shaders take (float, 3-vector, colour, texture) or of one they do not
    // (an integer), or none at all: the last two are refused with a log line.
    using ShaderValue =
        std::variant<std::monostate, float, glm::vec3, Engine::Color, std::shared_ptr<Engine::Texture>, int>;

    struct ShaderValueField {
        std::string Name;
        ShaderValue Value;
    };

    Utils::MaterialList Materials;

    // The entries to write now. Kept in a buffer of the config's own, so the look pushed every
    // frame does not allocate.
    virtual const std::vector<ShaderValueField>& GetFieldsAndValues() = 0;
    // Every entry, in order, into every material; "Unsupported value type!" for an entry of another
    // kind, and the walk goes on.
    void ApplyPropertiesToMaterials();

protected:
    void OnEnable() override;
};

}  // namespace Game::Presentation::Rendering
