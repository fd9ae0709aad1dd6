/*
 * Each write funnels through one test, that the material exists and declares the property, so
 * callers can pass null or mixed materials without checking first. The list forms for colour,
 * float and vector share one loop that calls the single-material overload for each element, while
 * textures have a loop of their own.
 */
#include "world/material_utils.h"

#include <glm/vec4.hpp>

#include "engine/render/material.h"

namespace Utils {

namespace {

// Checks the name only; the value's type is settled by the setter the caller then picks.
bool Accepts(const Engine::Material* material, std::string_view property) {
    return material != nullptr && material->HasProperty(property);
}

// Instantiated for colour, float and 3-vector; the type of value selects the single-material
// overload.
template <typename Value>
void SetEach(const MaterialList* materials, std::string_view property, const Value& value) {
    if (materials == nullptr) {
        return;
    }
    for (const std::shared_ptr<Engine::Material>& material : *materials) {
        // The raw pointer picks the single-material overload, which also skips a null element, so
        // one empty slot does not stop the rest.
        MaterialUtils::SetMaterialValue(material.get(), property, value);
    }
}

}  // namespace

float MaterialUtils::GetMaterialValue(const Engine::Material* material, std::string_view property,
                                      float defaultValue) {
    return Accepts(material, property) ? material->GetFloat(property) : defaultValue;
}

void MaterialUtils::SetMaterialValue(Engine::Material* material, std::string_view property, Engine::Color color) {
    if (Accepts(material, property)) {
        material->SetColor(property, color);
    }
}

void MaterialUtils::SetMaterialValue(Engine::Material* material, std::string_view property, float value) {
    if (Accepts(material, property)) {
        material->SetFloat(property, value);
    }
}

void MaterialUtils::SetMaterialValue(Engine::Material* material, std::string_view property, glm::vec3 value) {
    if (Accepts(material, property)) {
        // The shader property takes four components, so (1, 2, 3) is stored as (1, 2, 3, 0).
        material->SetVector(property, glm::vec4(value, 0.0f));
    }
}

void MaterialUtils::SetMaterialValue(const MaterialList* materials, std::string_view property, Engine::Color color) {
    SetEach(materials, property, color);
}

void MaterialUtils::SetMaterialValue(const MaterialList* materials, std::string_view property, float value) {
    SetEach(materials, property, value);
}

// Does not go through SetEach, because there is no single-material overload for textures to
// forward to; the same null and property checks are made here.
void MaterialUtils::SetMaterialValue(const MaterialList* materials, std::string_view property,
                                     const std::shared_ptr<Engine::Texture>& texture) {
    if (materials == nullptr) {
        return;
    }
    for (const std::shared_ptr<Engine::Material>& material : *materials) {
        if (Accepts(material.get(), property)) {
            material->SetTexture(property, texture);
        }
    }
}

void MaterialUtils::SetMaterialValue(const MaterialList* materials, std::string_view property, glm::vec3 position) {
    SetEach(materials, property, position);
}

}  // namespace Utils
