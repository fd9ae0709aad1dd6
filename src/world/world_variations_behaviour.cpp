/*
 * Each frame the UTC clock is turned into a pair of neighbouring looks and a blend factor, the two
 * are mixed into _currentVariation, and that result is written to the materials and the light.
 * Nothing is accumulated between frames, so a pause or a clock change simply lands on the right
 * look. Start must run before the light is driven, because it records the angles that stay fixed.
 */
#include "world/world_variations_behaviour.h"

#include <algorithm>
#include <cmath>

#include "app/presentation/game_services.h"
#include "engine/core/clock.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/scene/math.h"
#include "engine/scene/transform.h"
#include "world/doze_material_config.h"
#include "world/material_utils.h"

namespace Game::Presentation::World {

namespace Math = Engine::Math;

namespace {

Engine::Color Mix(Engine::Color a, Engine::Color b, float t) {
    return Engine::Color(Math::Lerp(a.r, b.r, t), Math::Lerp(a.g, b.g, t), Math::Lerp(a.b, b.b, t),
                         Math::Lerp(a.a, b.a, t));
}

}  // namespace

// Numbers are blended directly, the sun's angle included: halfway from 350 to 10 is 180, not 0.
// The name in result is left as it was.
void WorldVariationsBehaviour::Variation::Lerp(Variation& result, const Variation& v1, const Variation& v2,
                                               float blend) {
    const float t = Math::Clamp01(blend);
    result.AmbientLight = Mix(v1.AmbientLight, v2.AmbientLight, t);
    result.Saturation = Math::Lerp(v1.Saturation, v2.Saturation, t);
    result.ToneCorrection = Math::Lerp(v1.ToneCorrection, v2.ToneCorrection, t);
    result.FogColorFar = Mix(v1.FogColorFar, v2.FogColorFar, t);
    result.FogColorNear = Mix(v1.FogColorNear, v2.FogColorNear, t);
    result.FogDistance = Math::Lerp(v1.FogDistance, v2.FogDistance, t);
    result.LightColor = Mix(v1.LightColor, v2.LightColor, t);
    result.LightIntensity = Math::Lerp(v1.LightIntensity, v2.LightIntensity, t);
    result.LightVerticalAngle = Math::Lerp(v1.LightVerticalAngle, v2.LightVerticalAngle, t);
    result.SkyTopColor = Mix(v1.SkyTopColor, v2.SkyTopColor, t);
    result.SkyMiddleColor = Mix(v1.SkyMiddleColor, v2.SkyMiddleColor, t);
    result.SkyMiddlePosition = Math::Lerp(v1.SkyMiddlePosition, v2.SkyMiddlePosition, t);
    result.SmokeColor = Mix(v1.SmokeColor, v2.SmokeColor, t);
}

WorldVariationsBehaviour::Phase WorldVariationsBehaviour::PhaseAt(Engine::DateTime utc, int variationCount,
                                                                  int cyclesPerHour) {
    // Keeps the modulo below from dividing by zero. With a single look, from and to are both 0 and
    // it blends with itself.
    const int n = std::max(variationCount, 1);
    // The hour is left out: a whole number of cycles fits in each hour, so the phase runs on
    // smoothly when the minutes return to 0. The largest value, 3599999, is still exact in a
    // float.
    const float ms = static_cast<float>(utc.Minute() * 60000 + utc.Second() * 1000 + utc.Millisecond());
    float d = ms / 3600000.0f * static_cast<float>(cyclesPerHour);
    d -= std::floor(d);
    Phase phase;
    // Just below 1, d * n can round up to n itself, which would index past the last look; the
    // clamp holds it at n - 1.
    phase.from = std::clamp(static_cast<int>(d * static_cast<float>(n)), 0, n - 1);
    // The last look blends back into the first, which closes the cycle.
    phase.to = (phase.from + 1) % n;
    phase.t = Math::Clamp01(d * static_cast<float>(n) - static_cast<float>(phase.from));
    return phase;
}

void WorldVariationsBehaviour::Start() {
    if (WorldDirectionalLight != nullptr) {
        // Taken before the first update overwrites the rotation; y and z are reused from here in
        // every frame, and only x follows the looks.
        _lightEulerAngles = WorldDirectionalLight->GetTransform()->LocalEulerAngles();
    }
    UpdateWorldParameters();
}

void WorldVariationsBehaviour::Update() {
    UpdateWorldParameters();
}

void WorldVariationsBehaviour::UpdateWorldParameters() {
    if (Variations.empty()) {
        return;  // a scene without looks keeps whatever the materials hold
    }
    PresentationContext* context = Context();
    if (context == nullptr) {
        return;  // no game, no time of day: the looks stay as they are
    }
    const Phase phase =
        PhaseAt(context->Services().Clock.UtcNow(), static_cast<int>(Variations.size()), CyclesPerHour);
    // Smoothstep: the blend has no slope at either end, so the change does not jerk as one pair of
    // looks hands over to the next. A t of 0.2 becomes 0.04 * 2.6 = 0.104.
    const float smooth = phase.t * phase.t * (3.0f - 2.0f * phase.t);
    Variation::Lerp(_currentVariation, Variations[static_cast<std::size_t>(phase.from)],
                    Variations[static_cast<std::size_t>(phase.to)], smooth);
    ApplyVariation(_currentVariation);
}

void WorldVariationsBehaviour::ApplyVariation(const Variation& v) {
    if (MaterialConfig != nullptr) {
        MaterialConfig->_AmbientLight = v.AmbientLight;
        MaterialConfig->_Saturation = v.Saturation;
        MaterialConfig->_ToneCorrection = v.ToneCorrection;
        MaterialConfig->_FogColorFar = v.FogColorFar;
        MaterialConfig->_FogColorNear = v.FogColorNear;
        MaterialConfig->_FogDistance = v.FogDistance;
        // Called once, after all six fields are set, so the materials never get a mix of two
        // frames' values.
        MaterialConfig->ApplyPropertiesToMaterials();
    }
    if (MountainsMaterial != nullptr) {
        // The mountains use their own fixed distance instead of the blended one. It is written
        // after the config, so it wins if the config's list holds this material too.
        MountainsMaterial->SetFloat("_FogDistance", MountainsFogDistance);
    }
    if (WorldDirectionalLight != nullptr) {
        WorldDirectionalLight->SetColor(v.LightColor);
        WorldDirectionalLight->SetIntensity(v.LightIntensity);
        WorldDirectionalLight->GetTransform()->SetLocalEulerAngles(
            glm::vec3(v.LightVerticalAngle, _lightEulerAngles.y, _lightEulerAngles.z));
    }
    // May be null; the guarded setters below then do nothing.
    Engine::Material* sky = SkyMaterial.get();
    Utils::MaterialUtils::SetMaterialValue(sky, "_TopColor", v.SkyTopColor);
    Utils::MaterialUtils::SetMaterialValue(sky, "_MiddleColor", v.SkyMiddleColor);
    // The horizon takes the far fog colour, so sky and distant fog meet in the same tone.
    Utils::MaterialUtils::SetMaterialValue(sky, "_HorizonColor", v.FogColorFar);
    Utils::MaterialUtils::SetMaterialValue(sky, "_MiddlePosition", v.SkyMiddlePosition);
    if (SmokeMaterial != nullptr) {
        SmokeMaterial->SetColor("_BaseColor", v.SmokeColor);
    }
}

}  // namespace Game::Presentation::World
