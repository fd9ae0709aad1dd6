// A shader and the values of its named properties. One material may be shared by many renderers
// (they hold the same std::shared_ptr), so a change shows on all of them at the next draw.
//
// Properties come in three kinds: floats, 4-vectors (colours and vectors share one slot, as a
// colour is just a 4-vector), and textures. "Has property" answers from the shader's declared list.
// The setters here are unconditional: a value for a name the shader does not declare (or of another
// kind) is kept and reads back, but the shader never sees it. Game code that must not write such
// values checks HasProperty first.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Engine {

class Material {
public:
    // A null shader is an error (std::invalid_argument). Declared properties start at the shader's
    // defaults.
    explicit Material(std::shared_ptr<const Shader> shader, std::string name = "Material");
    // A copy is a new material with the same shader and values.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Shader& GetShader() const { return *_shader; }
    const std::shared_ptr<const Shader>& SharedShader() const { return _shader; }
    // Goes up with every change.
    uint64_t Version() const { return _version; }

    bool HasProperty(std::string_view name) const { return _shader->HasProperty(name); }

    void SetFloat(std::string_view name, float value);
    // 0 for a name never set and not declared.
    float GetFloat(std::string_view name) const;

    void SetColor(std::string_view name, Color value);
    // Transparent black for a name never set and not declared.
    Color GetColor(std::string_view name) const;

    void SetVector(std::string_view name, glm::vec4 value);
    glm::vec4 GetVector(std::string_view name) const;

    // Null samples white.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Texture* GetTexture(std::string_view name) const;

    // True when a declared texture is set to an image other than the shared white one: without one,
    // every texture the shader samples reads white.
    bool SamplesAnyTexture() const;

    // The values of the shader's declared properties, in its order, for the renderer: a float in x.
    struct Slot {
        glm::vec4 value{0.0f};
        std::shared_ptr<Texture> texture;  // shared with every material that uses the image
    };
    const std::vector<Slot>& DeclaredValues() const { return _declared; }

private:
    enum class Kind { Float, Vector, Texture };
    struct Extra {
        std::string name;
        Kind kind = Kind::Float;
        Slot slot;
    };

    static Kind KindOf(ShaderPropertyType type);
    // The slot of a declared property of that kind, else of an extra one (made when `create`).
    Slot* Find(std::string_view name, Kind kind, bool create);
    const Slot* Find(std::string_view name, Kind kind) const;

    std::shared_ptr<const Shader> _shader;  // shared: many materials use one program
    std::string _name;
    uint64_t _version = 1;
    std::vector<Slot> _declared;
    std::vector<Extra> _extras;
};

}  // namespace Engine
