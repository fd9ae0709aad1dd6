// The shaders the engine ships. Every one is made once and shared (the programs never change).
//
// World: lit, flat or smooth, vertex colour times _BaseColor times _MainTex. Light is
//   _AmbientLight plus the directional light's colour x intensity x max(0, n . -direction); then
//   saturation (0 grey, 1 unchanged) and tone correction (a gamma: 1 unchanged, above 1 brightens the
//   mid-tones); then distance fog: with t = clamp(distance / _FogDistance, 0, 1) the colour moves
//   towards mix(_FogColorNear, _FogColorFar, t) by t, so everything at _FogDistance or beyond is
//   exactly _FogColorFar (the sky's horizon colour). _FogDistance 0 turns fog off. The grass
//   properties are declared for the scrolling grass (the world shader ignores them).
// Sky: a gradient by the view direction's height: _HorizonColor at and below the horizon,
//   _MiddleColor at height _MiddlePosition (0 to 1, the sine of the elevation), _TopColor straight up.
//   Materials that set no texture are drawn without the fetch (Shader::HasUntexturedVariant).
// Particle: unlit, vertex colour times _BaseColor times _MainTex, alpha blended, no depth writes.
// SoftParticle: a Particle drawing a soft white disc without a texture: vertex colour times
//   _BaseColor, alpha times (1 - d)^2 at distance d from the quad's centre (1 at its edges' middle).
// Unlit: vertex colour times _BaseColor times _MainTex, opaque.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/shader.h"

namespace Engine {

class BuiltInShaders {
public:
    BuiltInShaders() = delete;

    static constexpr std::string_view kWorldName = "Dozeline/World";
    static constexpr std::string_view kSkyName = "Dozeline/Sky";
    static constexpr std::string_view kParticleName = "Dozeline/Particle";
    static constexpr std::string_view kSoftParticleName = "Dozeline/SoftParticle";
    static constexpr std::string_view kUnlitName = "Dozeline/Unlit";

    static std::shared_ptr<const Shader> World();
    static std::shared_ptr<const Shader> Sky();
    static std::shared_ptr<const Shader> Particle();
    static std::shared_ptr<const Shader> SoftParticle();
    static std::shared_ptr<const Shader> Unlit();
};

}  // namespace Engine
