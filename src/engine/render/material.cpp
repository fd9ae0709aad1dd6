/*
 * Stores a shader's property values in two places: a list that runs parallel to the shader's
 * declared properties, and a list of extras for other names or kinds. Setters and getters both go
 * through Find, which picks the slot by name and kind. Setters create a missing extra and raise
 * the version; getters create nothing and fall back on zero or null.
 */
#include "engine/render/material.h"

#include <stdexcept>
#include <utility>

namespace Engine {

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : _shader(std::move(shader)), _name(std::move(name)) {
    // Must come before the shader is first read below. The message uses _name because the
    // parameter has already been moved from.
    if (_shader == nullptr) {
        throw std::invalid_argument("Material '" + _name + "' needs a shader");
    }
    _declared.resize(_shader->Properties().size());
    for (std::size_t i = 0; i < _declared.size(); ++i) {
        _declared[i].value = _shader->Properties()[i].defaultValue;
    }
}

// The version is left out, so a copy starts again at 1. Texture pointers are copied, so both
// materials share the images.
Material::Material(const Material& other)
    : _shader(other._shader), _name(other._name), _declared(other._declared), _extras(other._extras) {}

Material::Kind Material::KindOf(ShaderPropertyType type) {
    switch (type) {
        case ShaderPropertyType::Float:
            return Kind::Float;
        case ShaderPropertyType::Texture:
            return Kind::Texture;
        case ShaderPropertyType::Vector:
        case ShaderPropertyType::Color:
            break;
    }
    return Kind::Vector;
}

Material::Slot* Material::Find(std::string_view name, Kind kind, bool create) {
    const int index = _shader->FindProperty(name);
    // Slot i belongs to property i. A declared name asked for as another kind falls through to the
    // extras, so SetFloat on a declared colour leaves that colour alone.
    if (index >= 0 && KindOf(_shader->Properties()[index].type) == kind) {
        return &_declared[index];
    }
    for (Extra& extra : _extras) {
        if (extra.kind == kind && extra.name == name) {
            return &extra.slot;
        }
    }
    if (!create) {
        return nullptr;
    }
    // Growing the list can move the extras, so a returned slot is good only until the next one is
    // added; the setters use it at once.
    _extras.push_back(Extra{std::string(name), kind, {}});
    return &_extras.back().slot;
}

const Material::Slot* Material::Find(std::string_view name, Kind kind) const {
    return const_cast<Material*>(this)->Find(name, kind, false);
}

void Material::SetFloat(std::string_view name, float value) {
    Find(name, Kind::Float, true)->value.x = value;
    // Goes up even when the value is the same as before.
    ++_version;
}

float Material::GetFloat(std::string_view name) const {
    const Slot* slot = Find(name, Kind::Float);
    return slot != nullptr ? slot->value.x : 0.0f;
}

void Material::SetColor(std::string_view name, Color value) {
    SetVector(name, glm::vec4(value.r, value.g, value.b, value.a));
}

Color Material::GetColor(std::string_view name) const {
    const glm::vec4 v = GetVector(name);
    return Color(v.x, v.y, v.z, v.w);
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    Find(name, Kind::Vector, true)->value = value;
    ++_version;
}

glm::vec4 Material::GetVector(std::string_view name) const {
    const Slot* slot = Find(name, Kind::Vector);
    return slot != nullptr ? slot->value : glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Find(name, Kind::Texture, true)->texture = std::move(texture);
    ++_version;
}

bool Material::SamplesAnyTexture() const {
    static const Texture* const white = Texture::White().get();
    const std::vector<ShaderProperty>& declared = _shader->Properties();
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const Texture* texture = _declared[i].texture.get();
        // White is recognised by address, so another texture that happens to be all white still
        // counts as an image. Extras are not looked at, as the shader never samples them.
        if (declared[i].type == ShaderPropertyType::Texture && texture != nullptr && texture != white) {
            return true;
        }
    }
    return false;
}

Texture* Material::GetTexture(std::string_view name) const {
    const Slot* slot = Find(name, Kind::Texture);
    return slot != nullptr ? slot->texture.get() : nullptr;
}

}  // namespace Engine
