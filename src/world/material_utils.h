// Guarded material setters: each writes only to a material that exists and whose shader declares the
// property, so a look can be pushed into every world material whatever shader each one uses. The
// array forms skip a missing array and treat each element alike. Vectors go in as (x, y, z, 0).
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace Utils {

// Materials are shared with every renderer that draws them.
using MaterialList = std::vector<std::shared_ptr<Engine::Material>>;

class MaterialUtils {
public:
    MaterialUtils() = delete;

    // The float property, or defaultValue for a missing material or property.
    static float GetMaterialValue(const Engine::Material* material, std::string_view property, float defaultValue);

    static void SetMaterialValue(const MaterialList* materials, std::string_view property, Engine::Color color);
    static void SetMaterialValue(Engine::Material* material, std::string_view property, Engine::Color color);
    static void SetMaterialValue(Engine::Material* material, std::string_view property, float value);
    static void SetMaterialValue(const MaterialList* materials, std::string_view property, float value);
    static void SetMaterialValue(const MaterialList* materials, std::string_view property,
                                 const std::shared_ptr<Engine::Texture>& texture);
    static void SetMaterialValue(const MaterialList* materials, std::string_view property, glm::vec3 position);
    static void SetMaterialValue(Engine::Material* material, std::string_view property, glm::vec3 value);
};

}  // namespace Utils
