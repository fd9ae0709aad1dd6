/*
 * Simulates particles and hands them to a renderer as billboards. Each frame Update calls
 * Simulate, which runs Step to age, move, drop and emit, then WriteBillboards to rebuild the
 * renderer's list from scratch. Awake finds or adds that renderer; without one nothing is written.
 * Playing and emitting are separate states: a system that does not loop stops emitting at the end
 * of its cycle while its last particles live on. Chance comes from the runtime's shared random
 * source, so adding or removing a draw changes a seeded run.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/random.h"
#include "engine/fx/particle_textures.h"
#include "engine/render/billboard_renderer.h"
#include "engine/scene/math.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Prewarm runs its cycle in steps this long: short enough that the plume looks as if it had run at
// frame rate, long enough to stay cheap.
constexpr float kPrewarmStep = 1.0f / 30.0f;
// Summed fractions of particles drift; without the allowance 10 a second for 60 frames could give 9.
constexpr double kEmitTolerance = 1e-6;
// Summed frame times drift too: a particle this close to its lifetime is gone, so a steady plume
// holds exactly rate x lifetime particles.
constexpr float kAgeTolerance = 1e-4f;

glm::vec3 InsideUnitSphere(Random& random) {
    // Rejection keeps the spread even; on average under two tries.
    while (true) {
        const glm::vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace

void ParticleSystem::Awake() {
    _renderer = GetComponent<BillboardRenderer>();
    if (_renderer == nullptr) {
        _renderer = GetGameObject()->AddComponent<BillboardRenderer>();
    }
    if (_renderer->SharedMaterial() == nullptr) {
        _renderer->SetSharedMaterial(ParticleTextures::SoftDiscMaterial());
    }
    // A negative maxParticles would turn into a huge size in the cast, hence the clamp to 0.
    _particles.reserve(static_cast<std::size_t>(std::max(_settings.maxParticles, 0)));
    _renderer->Billboards().reserve(_particles.capacity());
}

void ParticleSystem::OnEnable() {
    // The first enable is left to Start; _started then stays true, so later enables play from
    // here.
    if (_settings.playOnAwake && _started) {
        PlaySelf();
    }
}

void ParticleSystem::Start() {
    _started = true;
    if (_settings.playOnAwake) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    StopSelf();
    ClearSelf();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::ApplyToTree(bool withChildren, void (ParticleSystem::*action)()) {
    if (!withChildren) {
        (this->*action)();
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) {
        (system->*action)();
    }
}

void ParticleSystem::Play(bool withChildren) {
    ApplyToTree(withChildren, &ParticleSystem::PlaySelf);
}

void ParticleSystem::Stop(bool withChildren) {
    ApplyToTree(withChildren, &ParticleSystem::StopSelf);
}

void ParticleSystem::Clear(bool withChildren) {
    ApplyToTree(withChildren, &ParticleSystem::ClearSelf);
}

void ParticleSystem::PlaySelf() {
    // A system already playing is left alone: its cycle does not restart and prewarm does not run
    // again.
    if (_playing) {
        return;
    }
    _playing = true;
    _emitting = true;
    _cycleTime = 0.0f;
    _pending = 0.0;
    if (_settings.prewarm && _settings.looping) {
        // The half step absorbs rounding in t: a duration of 5 gives 150 steps, not a 151st for a
        // sum just short of 5.
        for (float t = 0.0f; t + kPrewarmStep * 0.5f < _settings.duration; t += kPrewarmStep) {
            Step(kPrewarmStep);
        }
        _cycleTime = 0.0f;
    }
    WriteBillboards();
}

void ParticleSystem::StopSelf() {
    _playing = false;
    _emitting = false;
}

void ParticleSystem::ClearSelf() {
    _particles.clear();
    WriteBillboards();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds > 0.0f && (_emitting || !_particles.empty())) {
        Step(seconds);
    }
    WriteBillboards();
}

void ParticleSystem::Step(float seconds) {
    // Age and move the living, then let the dead go (order does not matter: drawing sorts).
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= _settings.lifetime - kAgeTolerance) {
            // The last particle fills the gap; it has not been aged yet, so i stays put.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Position first, with the old velocity: under constant acceleration this holds for a step
        // of any length.
        p.position += p.velocity * seconds + _settings.acceleration * (0.5f * seconds * seconds);
        p.velocity += _settings.acceleration * seconds;
        ++i;
    }
    if (!_emitting) {
        if (!_settings.looping && _particles.empty()) {
            _playing = false;
        }
        return;
    }

    float emitting = seconds;
    // The cycle ends within this step, so only the first part emits: with 4.9 of 5 seconds gone, a
    // step of 0.25 emits for 0.1 and leaves 0.15 unemitted.
    if (!_settings.looping && _cycleTime + seconds >= _settings.duration) {
        emitting = std::max(_settings.duration - _cycleTime, 0.0f);
        _emitting = false;
    }
    // fmod by zero would give NaN, so a looping system with no duration just keeps counting.
    _cycleTime = _settings.looping && _settings.duration > 0.0f
                     ? std::fmod(_cycleTime + seconds, _settings.duration)
                     : _cycleTime + seconds;
    if (_settings.emissionRate <= 0.0f) {
        return;
    }
    _pending += static_cast<double>(_settings.emissionRate) * emitting;
    const int count = static_cast<int>(std::floor(_pending + kEmitTolerance));
    // The tolerance can count a particle slightly early; the clamp keeps the remainder from going
    // negative.
    _pending = std::max(_pending - count, 0.0);
    // The k-th newest was born (pending + k) / rate before the end of the emitting span.
    const float interval = 1.0f / _settings.emissionRate;
    const float unemitted = seconds - emitting;
    // Oldest first, so the limit drops the newest. At rate 10, a step of 0.25 with nothing pending
    // owes 2.5: two are emitted at ages 0.15 and 0.05, and 0.5 stays pending.
    for (int k = count - 1; k >= 0; --k) {
        Emit(static_cast<float>(_pending + k) * interval + unemitted);
    }
}

void ParticleSystem::Emit(float age) {
    // In a long step a particle can be born and die before the step ends. Leaving ahead of the
    // draws means a skipped particle uses up no random numbers.
    if (static_cast<int>(_particles.size()) >= _settings.maxParticles || age >= _settings.lifetime) {
        return;
    }
    Random& random = Runtime::Current().Random();
    const Transform* t = GetTransform();
    glm::vec3 start = t->Position();
    if (_settings.shape == EmitShape::Sphere) {
        start += InsideUnitSphere(random) * _settings.radius;
    }
    // A direction within the spread cone around the object's up axis.
    const float tilt = random.Range(0.0f, _settings.spreadAngle);
    const float around = random.Range(0.0f, 360.0f);
    const glm::vec3 local = Math::Euler(0.0f, around, 0.0f) * (Math::Euler(tilt, 0.0f, 0.0f) * Math::kUp);
    const float speed = _settings.startSpeed + random.Range(-_settings.speedSpread, _settings.speedSpread);

    Particle p;
    p.velocity = t->TransformDirection(local) * speed;
    // The formula Step uses, applied once from birth to the given age, again before the velocity
    // changes.
    p.position = start + p.velocity * age + _settings.acceleration * (0.5f * age * age);
    p.velocity += _settings.acceleration * age;
    p.age = age;
    p.rotation = random.Range(0.0f, 360.0f);
    _particles.push_back(p);
}

void ParticleSystem::WriteBillboards() {
    if (_renderer == nullptr) {
        return;
    }
    std::vector<Billboard>& out = _renderer->Billboards();
    out.clear();
    const float lifetime = std::max(_settings.lifetime, 1e-6f);
    for (const Particle& p : _particles) {
        const float life = std::clamp(p.age / lifetime, 0.0f, 1.0f);
        // With fadeIn 0.15 and maxAlpha 0.8, a life of 0.075 is halfway up and one of 0.575
        // halfway down; both give 0.4 times the colour's alpha.
        const float fade = life < _settings.fadeIn ? life / std::max(_settings.fadeIn, 1e-6f)
                                                   : (1.0f - life) / std::max(1.0f - _settings.fadeIn, 1e-6f);
        Color color = _settings.color;
        color.a *= _settings.maxAlpha * std::clamp(fade, 0.0f, 1.0f);
        out.push_back(Billboard{p.position, Math::Lerp(_settings.startSize, _settings.endSize, life),
                                p.rotation, color});
    }
}

}  // namespace Engine
