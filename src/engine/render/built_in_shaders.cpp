#include "engine/render/built_in_shaders.h"

#include <string>

namespace Engine {

namespace {

using Type = ShaderPropertyType;

// Engine uniforms every mesh shader gets (not properties: game code never sets them):
// u_Model, u_ViewProjection, u_NormalMatrix, u_CameraPosition, u_LightDirection (where the light
// travels), u_LightColor (colour x intensity). The material's colour is applied to the vertex colour
// here, not per pixel: a fragment shader on the software rasteriser fetches each uniform component
// lane by lane for every block of pixels, and smoke covers much of the screen.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat3 u_NormalMatrix;
uniform vec4 _BaseColor;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_Uv;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Color = a_Color * _BaseColor;
    v_Uv = a_Uv;
    gl_Position = u_ViewProjection * world;
}
)";

// The world's look: lit, saturated and tone-corrected per vertex (its models are flat-shaded with
// one colour a face, so that is the same as per pixel at a fraction of the cost on a software
// rasteriser), then tinted by the texture and fogged by the true distance per pixel (the ground's
// triangles are long, and fog from their corners would be wrong between them: the eye's offset,
// already divided by the fog distance, is interpolated and only its length is taken per pixel).
// Most of the world has no texture: its untextured variant passes no coordinates and fetches nothing.
// The fog colours stay uniforms: as flat outputs they would cost two more interpolated slots in the
// setup of every triangle, more than the fragments save.
constexpr const char* kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
#ifdef INSTANCED
// Many things of one mesh and material in one draw: each instance brings its own matrices.
layout(location = 4) in mat4 a_Model;
layout(location = 8) in mat3 a_NormalMatrix;
#define u_Model a_Model
#define u_NormalMatrix a_NormalMatrix
#else
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
#endif
uniform mat4 u_ViewProjection;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec4 _BaseColor;
uniform vec4 _AmbientLight;
uniform float _Saturation;
uniform float _ToneCorrection;
uniform vec3 u_CameraPosition;
uniform float _FogDistance;
out vec3 v_FogRay;
out vec4 v_Lit;
#ifndef UNTEXTURED
out vec2 v_Uv;
#endif
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    // From the eye in units of the fog distance: its length per pixel is the fog's t (zero, no fog,
    // when the distance is 0).
    v_FogRay = (world.xyz - u_CameraPosition) * (_FogDistance > 0.0 ? 1.0 / _FogDistance : 0.0);
    vec4 albedo = a_Color * _BaseColor;
    vec3 n = normalize(u_NormalMatrix * a_Normal);
    float diffuse = max(dot(n, -u_LightDirection), 0.0);
    vec3 color = albedo.rgb * (_AmbientLight.rgb + u_LightColor * diffuse);
    float luma = dot(color, vec3(0.299, 0.587, 0.114));
    color = max(mix(vec3(luma), color, _Saturation), 0.0);
    // The tone curve color^(1 / tone), written as color * 2^(e log2 color) with e = 1 / tone - 1 and
    // both halves worked out from the float's bits (exponent plus a cubic on the mantissa, integer
    // power of two plus a cubic on the fraction): a third cheaper than pow here, which runs for every
    // vertex of the world. The error of log2 is scaled by e, so for the tones a day uses (about 1)
    // it is far below a step of 8-bit colour, and a tone of 1 gives the colour back unchanged.
    float e = 1.0 / max(_ToneCorrection, 0.01) - 1.0;
    ivec3 bits = floatBitsToInt(max(color, vec3(1e-6)));
    vec3 m = intBitsToFloat((bits & 0x007FFFFF) | 0x3F800000) - 1.0;
    vec3 z = vec3((bits >> 23) - 127) + m * (1.4234902 + m * (-0.58775347 + m * 0.16557608));
    z = clamp(e * z, -126.0, 126.0);
    vec3 whole = floor(z);
    vec3 f = z - whole;
    vec3 power = 1.0 + f * (0.69503675 + f * (0.2283057 + f * 0.076327845));
    color *= intBitsToFloat(floatBitsToInt(power) + (ivec3(whole) << 23));
    v_Lit = vec4(color, albedo.a);
#ifndef UNTEXTURED
    v_Uv = a_Uv;
#endif
    gl_Position = u_ViewProjection * world;
}
)";

constexpr const char* kWorldFragment = R"(#version 300 es
precision highp float;
in vec3 v_FogRay;
in vec4 v_Lit;
#ifndef UNTEXTURED
in vec2 v_Uv;
uniform sampler2D _MainTex;
#endif
uniform vec4 _FogColorNear;
uniform vec4 _FogColorFar;
out vec4 o_Color;
void main() {
#ifdef UNTEXTURED
    vec4 color = v_Lit;
#else
    vec4 color = v_Lit * texture(_MainTex, v_Uv);
#endif
    float t = min(length(v_FogRay), 1.0);
    o_Color = vec4(mix(color.rgb, mix(_FogColorNear.rgb, _FogColorFar.rgb, t), t), color.a);
}
)";

constexpr const char* kUnlitFragment = R"(#version 300 es
precision highp float;
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_Uv;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    o_Color = v_Color * texture(_MainTex, v_Uv);
}
)";

// The soft disc worked out from the quad's coordinates instead of read from an image: the same
// (1 - d)^2 falloff, smooth however large a puff is drawn, and no texture filtering per pixel (smoke
// covers much of the screen, and filtering is the dearest part of a pixel on a software rasteriser).
constexpr const char* kSoftParticleFragment = R"(#version 300 es
precision highp float;
in vec4 v_Color;
in vec2 v_Uv;
out vec4 o_Color;
void main() {
    float falloff = 1.0 - min(length(v_Uv * 2.0 - 1.0), 1.0);
    vec4 color = v_Color;
    o_Color = vec4(color.rgb, color.a * falloff * falloff);
}
)";

// A triangle that covers the screen at the far plane; the view direction comes back through the
// inverse view-projection. The colours go to the fragments as flat outputs of its three corners
// (set up once for the one triangle) instead of as uniforms, which a fragment shader on the software
// rasteriser fetches component by component for every block of pixels.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 u_InverseViewProjection;
uniform vec4 _TopColor;
uniform vec4 _MiddleColor;
uniform vec4 _HorizonColor;
uniform float _MiddlePosition;
out vec3 v_Direction;
flat out vec3 v_Top;
flat out vec3 v_Middle;
flat out vec3 v_Horizon;
flat out float v_MiddlePosition;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = u_InverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = u_InverseViewProjection * vec4(corner, 1.0, 1.0);
    v_Direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    v_Top = _TopColor.rgb;
    v_Middle = _MiddleColor.rgb;
    v_Horizon = _HorizonColor.rgb;
    v_MiddlePosition = clamp(_MiddlePosition, 0.001, 0.999);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_Direction;
flat in vec3 v_Top;
flat in vec3 v_Middle;
flat in vec3 v_Horizon;
flat in float v_MiddlePosition;
out vec4 o_Color;
void main() {
    float h = normalize(v_Direction).y;
    float middle = v_MiddlePosition;
    vec3 color;
    if (h < middle) {
        color = mix(v_Horizon, v_Middle, smoothstep(0.0, 1.0, max(h, 0.0) / middle));
    } else {
        color = mix(v_Middle, v_Top, smoothstep(0.0, 1.0, (h - middle) / (1.0 - middle)));
    }
    o_Color = vec4(color, 1.0);
}
)";

ShaderProperty Float(const char* name, float value) {
    return ShaderProperty{name, Type::Float, glm::vec4(value, 0.0f, 0.0f, 0.0f)};
}
ShaderProperty Colour(const char* name, glm::vec4 value) {
    return ShaderProperty{name, Type::Color, value};
}
ShaderProperty Vector(const char* name, glm::vec4 value) {
    return ShaderProperty{name, Type::Vector, value};
}
ShaderProperty Image(const char* name) {
    return ShaderProperty{name, Type::Texture, glm::vec4(1.0f)};
}

std::shared_ptr<const Shader> MakeWorld() {
    auto shader = std::make_shared<Shader>(std::string(BuiltInShaders::kWorldName),
                                    std::vector<ShaderProperty>{
                                        Colour("_BaseColor", glm::vec4(1.0f)),
                                        Image("_MainTex"),
                                        Colour("_AmbientLight", glm::vec4(0.4f, 0.4f, 0.45f, 1.0f)),
                                        Float("_Saturation", 1.0f),
                                        Float("_ToneCorrection", 1.0f),
                                        Colour("_FogColorNear", glm::vec4(0.75f, 0.85f, 0.95f, 1.0f)),
                                        Colour("_FogColorFar", glm::vec4(0.75f, 0.85f, 0.95f, 1.0f)),
                                        Float("_FogDistance", 0.0f),
                                        Vector("_GrassWorldOrigin", glm::vec4(0.0f)),
                                        Vector("_GrassForwardDirection", glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)),
                                        Vector("_GrassRightDirection", glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)),
                                    },
                                    kWorldVertex, kWorldFragment);
    shader->SetHasUntexturedVariant(true);
    shader->SetHasInstancedVariant(true);
    return shader;
}

std::shared_ptr<const Shader> MakeSky() {
    ShaderRenderState state;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    state.queue = 1000;
    return std::make_shared<Shader>(std::string(BuiltInShaders::kSkyName),
                                    std::vector<ShaderProperty>{
                                        Colour("_TopColor", glm::vec4(0.25f, 0.45f, 0.80f, 1.0f)),
                                        Colour("_MiddleColor", glm::vec4(0.50f, 0.65f, 0.88f, 1.0f)),
                                        Colour("_HorizonColor", glm::vec4(0.75f, 0.85f, 0.95f, 1.0f)),
                                        Float("_MiddlePosition", 0.25f),
                                    },
                                    kSkyVertex, kSkyFragment, state);
}

// Particles blend over what is behind them, both sides, without writing depth, after the opaque world.
ShaderRenderState SeeThroughState() {
    ShaderRenderState state;
    state.blend = BlendMode::Alpha;
    state.cull = CullMode::Off;
    state.depthWrite = false;
    state.queue = Shader::kTransparentQueue;
    return state;
}

std::shared_ptr<const Shader> MakeParticle() {
    const ShaderRenderState state = SeeThroughState();
    return std::make_shared<Shader>(
        std::string(BuiltInShaders::kParticleName),
        std::vector<ShaderProperty>{Colour("_BaseColor", glm::vec4(1.0f)), Image("_MainTex")}, kMeshVertex,
        kUnlitFragment, state);
}

std::shared_ptr<const Shader> MakeSoftParticle() {
    const ShaderRenderState state = SeeThroughState();
    return std::make_shared<Shader>(std::string(BuiltInShaders::kSoftParticleName),
                                    std::vector<ShaderProperty>{Colour("_BaseColor", glm::vec4(1.0f))},
                                    kMeshVertex, kSoftParticleFragment, state);
}

std::shared_ptr<const Shader> MakeUnlit() {
    return std::make_shared<Shader>(
        std::string(BuiltInShaders::kUnlitName),
        std::vector<ShaderProperty>{Colour("_BaseColor", glm::vec4(1.0f)), Image("_MainTex")}, kMeshVertex,
        kUnlitFragment);
}

}  // namespace

std::shared_ptr<const Shader> BuiltInShaders::World() {
    static const std::shared_ptr<const Shader> shader = MakeWorld();
    return shader;
}

std::shared_ptr<const Shader> BuiltInShaders::Sky() {
    static const std::shared_ptr<const Shader> shader = MakeSky();
    return shader;
}

std::shared_ptr<const Shader> BuiltInShaders::Particle() {
    static const std::shared_ptr<const Shader> shader = MakeParticle();
    return shader;
}

std::shared_ptr<const Shader> BuiltInShaders::SoftParticle() {
    static const std::shared_ptr<const Shader> shader = MakeSoftParticle();
    return shader;
}

std::shared_ptr<const Shader> BuiltInShaders::Unlit() {
    static const std::shared_ptr<const Shader> shader = MakeUnlit();
    return shader;
}

}  // namespace Engine
