/*
 * Supplies the fixed settings for light, fog, sky and smoke that a day is blended from. A local
 * helper turns one row of positional values into a variation, and the public function returns the
 * finished rows in a new vector on each call. Nothing is cached or shared here, so a caller may
 * change its copy freely.
 */
#include "content/world/world_looks.h"

namespace Content::World {

namespace {

using Engine::Color;

// Neighbouring parameters share types, so two swapped colours or floats still compile and only
// show on screen. Note that the far fog colour comes before the near one. In the Night row the
// plain numbers are saturation 0.6, tone 0.95, fog distance 800, intensity 0.45, elevation 40 and
// middle 0.25.
WorldLooks::Variation Look(const char* name, Color ambient, float saturation, float tone, Color fogFar, Color fogNear,
                           float fogDistance, Color light, float intensity, float elevation, Color skyTop, Color skyMiddle,
                           float middle, Color smoke) {
    WorldLooks::Variation v;
    v.Name = name;
    v.AmbientLight = ambient;
    v.Saturation = saturation;
    v.ToneCorrection = tone;
    v.FogColorFar = fogFar;
    v.FogColorNear = fogNear;
    v.FogDistance = fogDistance;
    v.LightColor = light;
    v.LightIntensity = intensity;
    v.LightVerticalAngle = elevation;
    v.SkyTopColor = skyTop;
    v.SkyMiddleColor = skyMiddle;
    v.SkyMiddlePosition = middle;
    v.SmokeColor = smoke;
    return v;
}

}  // namespace

// Rows are told apart by position as well as name, so a new look belongs at its time of day.
// Values climb to Noon and fall again: fog distance runs 800, 1000, 1300, 1500, 1300, 1000.
std::vector<WorldLooks::Variation> WorldLooks::Day() {
    // The night keeps a low moon: the train stays readable, in blue.
    return {
        Look("Night", {0.16f, 0.18f, 0.3f, 1}, 0.6f, 0.95f, {0.06f, 0.08f, 0.16f, 1}, {0.09f, 0.11f, 0.2f, 1}, 800.0f,
             {0.55f, 0.65f, 0.95f, 1}, 0.45f, 40.0f, {0.01f, 0.02f, 0.07f, 1}, {0.04f, 0.06f, 0.14f, 1}, 0.25f,
             {0.32f, 0.34f, 0.42f, 1}),
        Look("Dawn", {0.36f, 0.3f, 0.36f, 1}, 0.85f, 1.0f, {0.95f, 0.62f, 0.48f, 1}, {0.78f, 0.6f, 0.58f, 1}, 1000.0f,
             {1.0f, 0.62f, 0.42f, 1}, 0.85f, 10.0f, {0.24f, 0.3f, 0.56f, 1}, {0.76f, 0.56f, 0.56f, 1}, 0.2f,
             {0.78f, 0.66f, 0.66f, 1}),
        Look("Morning", {0.45f, 0.47f, 0.5f, 1}, 1.0f, 1.05f, {0.76f, 0.85f, 0.95f, 1}, {0.7f, 0.78f, 0.86f, 1}, 1300.0f,
             {1.0f, 0.93f, 0.8f, 1}, 1.0f, 30.0f, {0.3f, 0.5f, 0.86f, 1}, {0.55f, 0.7f, 0.92f, 1}, 0.3f,
             {0.86f, 0.86f, 0.86f, 1}),
        Look("Noon", {0.5f, 0.52f, 0.56f, 1}, 1.05f, 1.1f, {0.78f, 0.88f, 0.98f, 1}, {0.74f, 0.82f, 0.9f, 1}, 1500.0f,
             {1.0f, 1.0f, 0.95f, 1}, 1.1f, 60.0f, {0.2f, 0.42f, 0.85f, 1}, {0.5f, 0.68f, 0.95f, 1}, 0.35f,
             {0.93f, 0.93f, 0.93f, 1}),
        Look("Afternoon", {0.48f, 0.46f, 0.45f, 1}, 1.05f, 1.05f, {0.86f, 0.83f, 0.8f, 1}, {0.8f, 0.78f, 0.75f, 1}, 1300.0f,
             {1.0f, 0.88f, 0.7f, 1}, 1.0f, 35.0f, {0.25f, 0.4f, 0.76f, 1}, {0.7f, 0.72f, 0.82f, 1}, 0.3f,
             {0.86f, 0.83f, 0.8f, 1}),
        Look("Dusk", {0.32f, 0.26f, 0.34f, 1}, 0.85f, 0.95f, {0.9f, 0.46f, 0.3f, 1}, {0.6f, 0.4f, 0.42f, 1}, 1000.0f,
             {1.0f, 0.46f, 0.26f, 1}, 0.75f, 6.0f, {0.12f, 0.12f, 0.36f, 1}, {0.6f, 0.3f, 0.36f, 1}, 0.18f,
             {0.6f, 0.5f, 0.5f, 1}),
    };
}

}  // namespace Content::World
