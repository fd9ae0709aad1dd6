/*
 * Enabling the component walks the subclass's entries and hands each value to the list setter that
 * matches its type.
 */
#include "world/multi_material_config.h"

#include <type_traits>

#include "engine/render/texture.h"
#include "framework/log.h"

namespace Game::Presentation::Rendering {

void MultiMaterialConfig::OnEnable() {
    ApplyPropertiesToMaterials();
}

void MultiMaterialConfig::ApplyPropertiesToMaterials() {
    for (const ShaderValueField& field : GetFieldsAndValues()) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // Decided at compile time for each alternative: no setter accepts monostate, and
                // an int would otherwise convert silently to float.
                if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, int>) {
                    Corvane::Common::Log::Error("Unsupported value type!");
                } else {
                    Utils::MaterialUtils::SetMaterialValue(&Materials, field.Name, value);
                }
            },
            field.Value);
    }
}

}  // namespace Game::Presentation::Rendering
