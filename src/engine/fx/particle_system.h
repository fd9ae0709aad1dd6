// Particles on the CPU: emitted at the object's place, rising, growing and fading, drawn as
// camera-facing squares by the BillboardRenderer on the same object (added at Awake when missing,
// with the engine's soft round puff material). Chance comes from the shared random source, time from
// the frame time, so a seeded run repeats exactly. Particles live in world space: a moving
// locomotive leaves its smoke behind.
//
// Emission is continuous: rate x time particles after `time` seconds, each placed where it would be
// had it been born at its exact instant within the frame.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/fx/particle_settings.h"
#include "engine/scene/component.h"

namespace Engine {

class BillboardRenderer;

class ParticleSystem final : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float rotation = 0.0f;
    };

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }

    // Starts emitting (restarting the cycle); with prewarm, as if one cycle had already run. With
    // children, every particle system below this object does the same.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive fade out as usual. IsPlaying turns false at once.
    void Stop(bool withChildren = true);
    // Removes every particle.
    void Clear(bool withChildren = true);
    // Emitting (a system that is not looping also stays playing while its last particles live).
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    // Moves the simulation on by seconds (Update does it with the frame time) and refreshes the
    // billboards.
    void Simulate(float seconds);

protected:
    void Awake() override;
    // Play on awake plays at the first frame (the settings are usually filled right after the
    // component is added) and at each later enable; disabling stops and clears.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void Step(float seconds);
    void Emit(float age);
    void WriteBillboards();
    void ApplyToTree(bool withChildren, void (ParticleSystem::*action)());
    void PlaySelf();
    void StopSelf();
    void ClearSelf();

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    BillboardRenderer* _renderer = nullptr;
    bool _playing = false;
    bool _emitting = false;
    bool _started = false;
    // Seconds into the current cycle.
    float _cycleTime = 0.0f;
    // Particles owed but not yet emitted (below 1).
    double _pending = 0.0;
};

}  // namespace Engine
