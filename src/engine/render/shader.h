// A GPU program (GLSL ES 3.00 sources) with the properties it declares and how it blends. Materials
// answer "has property" from this list, so it is the contract between game code and the shader:
// every declared property is a uniform of the same name (textures are sampler2D uniforms).
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class ShaderPropertyType { Float, Vector, Color, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    // A float's default is x; an unset texture samples white.
    glm::vec4 defaultValue{0.0f};
};

enum class BlendMode { Opaque, Alpha };
enum class CullMode { Back, Off };

struct ShaderRenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    // Lower queues draw first; opaque work at 2000, see-through work from 3000 (back to front).
    int queue = 2000;
};

class Shader {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    // Two properties of one name are an error (std::invalid_argument).
    Shader(std::string name, std::vector<ShaderProperty> properties, std::string vertexSource,
           std::string fragmentSource, ShaderRenderState state = {});

    const std::string& Name() const { return _name; }
    uint64_t Id() const { return _id; }
    const std::vector<ShaderProperty>& Properties() const { return _properties; }
    // The index into Properties(), or -1.
    int FindProperty(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return FindProperty(name) >= 0; }

    const std::string& VertexSource() const { return _vertexSource; }
    const std::string& FragmentSource() const { return _fragmentSource; }
    const ShaderRenderState& State() const { return _state; }

    // A shader whose sources leave the texture fetch out under "#ifdef UNTEXTURED" may say so: the
    // renderer then draws materials that set none of its textures (every one would sample white)
    // with a second program compiled with that name defined, and skips a fetch per pixel that
    // could only multiply by one.
    static constexpr std::string_view kUntexturedDefine = "UNTEXTURED";
    void SetHasUntexturedVariant(bool has) { _hasUntexturedVariant = has; }
    bool HasUntexturedVariant() const { return _hasUntexturedVariant; }
    // A shader whose vertex source, under "#ifdef INSTANCED", reads u_Model and u_NormalMatrix from
    // per-instance attributes instead (a mat4 at location 4, a mat3 at location 8) may say so: the
    // renderer then draws a run of things with the same mesh and material as one instanced draw.
    static constexpr std::string_view kInstancedDefine = "INSTANCED";
    void SetHasInstancedVariant(bool has) { _hasInstancedVariant = has; }
    bool HasInstancedVariant() const { return _hasInstancedVariant; }
    // The source with "#define name" on the line after the first (the #version line, which must
    // stay first); a source of one line gets it after that line.
    static std::string WithDefine(const std::string& source, std::string_view name);

private:
    std::string _name;
    uint64_t _id = 0;
    std::vector<ShaderProperty> _properties;
    std::string _vertexSource;
    std::string _fragmentSource;
    ShaderRenderState _state;
    bool _hasUntexturedVariant = false;
    bool _hasInstancedVariant = false;
};

}  // namespace Engine
