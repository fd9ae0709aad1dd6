// The world's look through the day: a list of looks spread evenly over a cycle that repeats
// CyclesPerHour times an hour of the wall clock (UTC minutes and seconds, so every player sees the
// same phase at the same moment), smoothly blended between neighbours and pushed every frame into
// the world materials, the sun, the sky, the mountains and the smoke.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/presentation/presentation_context.h"
#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace Engine {
class Light;
class Material;
}  // namespace Engine

namespace Game::Presentation::Rendering {
class Doze_Material_Config;
}

namespace Game::Presentation::World {

class WorldVariationsBehaviour final : public Engine::Component,
                                       public Corvane::Common::ContextBehavior<PresentationContext> {
public:
    struct Variation {
        std::string Name;
        Engine::Color AmbientLight;
        float Saturation = 1.0f;
        float ToneCorrection = 1.0f;
        // Also the sky's horizon colour.
        Engine::Color FogColorFar;
        Engine::Color FogColorNear;
        float FogDistance = 0.0f;
        Engine::Color LightColor;
        float LightIntensity = 1.0f;
        // Degrees of the sun above the horizon (its rotation about x).
        float LightVerticalAngle = 45.0f;
        Engine::Color SkyTopColor;
        Engine::Color SkyMiddleColor;
        float SkyMiddlePosition = 0.25f;
        Engine::Color SmokeColor;

        // Every field but the name, blended by blend (clamped to [0, 1]) into result.
        static void Lerp(Variation& result, const Variation& v1, const Variation& v2, float blend);
    };

    // Where the clock is in the cycle: the look to start from, the one after it and how far
    // between them (before the smoothing).
    struct Phase {
        int from = 0;
        int to = 0;
        float t = 0.0f;
    };
    static Phase PhaseAt(Engine::DateTime utc, int variationCount, int cyclesPerHour);

    // At least one.
    std::vector<Variation> Variations;
    float MountainsFogDistance = 0.0f;
    // Materials are shared with every renderer that draws them.
    std::shared_ptr<Engine::Material> MountainsMaterial;
    int CyclesPerHour = 1;
    Rendering::Doze_Material_Config* MaterialConfig = nullptr;
    Engine::Light* WorldDirectionalLight = nullptr;
    std::shared_ptr<Engine::Material> SkyMaterial;
    std::shared_ptr<Engine::Material> SmokeMaterial;

    void UpdateWorldParameters();
    void ApplyVariation(const Variation& variation);

    const Variation& CurrentVariation() const { return _currentVariation; }

protected:
    void Start() override;
    void Update() override;

private:
    Variation _currentVariation;
    glm::vec3 _lightEulerAngles{0.0f};
};

}  // namespace Game::Presentation::World
