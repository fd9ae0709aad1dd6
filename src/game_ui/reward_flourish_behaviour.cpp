#include "game_ui/reward_flourish_behaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Game::Presentation::UI::Elements {

namespace {

// Per rarity, common to legendary.
constexpr float kGlowAlpha[5] = {0.30f, 0.45f, 0.60f, 0.75f, 0.90f};
constexpr float kGlowScale[5] = {0.85f, 0.95f, 1.05f, 1.15f, 1.30f};
constexpr float kRaysAlpha[5] = {0.0f, 0.0f, 0.30f, 0.50f, 0.75f};
// The glow swells in over this long, overshooting a little: the pull "lands".
constexpr float kGlowPopSeconds = 0.35f;
// Where the sparkles rest when nothing may move: on a ring inside the burst.
constexpr float kStillRing = 0.72f;

float EaseOutCubic(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

// A small overshoot, then settle: 0 -> 1.08 -> 1.
float Pop(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t < 0.7f ? 1.08f * EaseOutCubic(t / 0.7f) : 1.08f - 0.08f * (t - 0.7f) / 0.3f;
}

Engine::Color TowardsWhite(const Engine::Color& colour, float keep) {
    return {1.0f + (colour.r - 1.0f) * keep, 1.0f + (colour.g - 1.0f) * keep, 1.0f + (colour.b - 1.0f) * keep, 1.0f};
}

void SetAlpha(Engine::UI::Image* image, const Engine::Color& colour, float alpha) {
    image->SetColour({colour.r, colour.g, colour.b, alpha});
}

}  // namespace

void RewardFlourishBehaviour::Play(Game::Model::RarityType rarity, Engine::Color colour, bool reducedMotion) {
    _rarity = std::clamp(static_cast<int>(rarity), 0, 4);
    _sparkleCount = std::min<int>(kSparkles[_rarity], static_cast<int>(Sparkles.size()));
    _still = reducedMotion;
    _colour = colour;
    _elapsed = 0.0f;
    for (size_t i = 0; i < Sparkles.size(); ++i) {
        if (Sparkles[i] != nullptr) {
            Sparkles[i]->GetGameObject()->SetActive(static_cast<int>(i) < _sparkleCount);
        }
    }
    if (Rays != nullptr) {
        Rays->GetGameObject()->SetActive(kRaysAlpha[_rarity] > 0.0f);
    }
    // Still: the picture the moving flourish passes through once its burst has spread.
    Pose(_still ? BurstSeconds * 0.6f : 0.0f);
}

void RewardFlourishBehaviour::Update() {
    if (_still) {
        return;
    }
    _elapsed += Engine::Time::DeltaTime();
    Pose(_elapsed);
}

void RewardFlourishBehaviour::Pose(float seconds) {
    if (Glow != nullptr) {
        const float scale = kGlowScale[_rarity] * (_still ? 1.0f : Pop(seconds / kGlowPopSeconds));
        Glow->GetTransform()->SetLocalScale({scale, scale, 1.0f});
        SetAlpha(Glow, _colour, kGlowAlpha[_rarity]);
    }
    if (Rays != nullptr && kRaysAlpha[_rarity] > 0.0f) {
        const float angle = _still ? 0.0f : -RaysDegreesPerSecond * seconds;
        Rays->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
        // A slow breath on the rays of the rarest, so they feel alive after the burst.
        const float breath = _still ? 1.0f : 0.85f + 0.15f * std::sin(seconds * 2.2f);
        const float fadeIn = _still ? 1.0f : std::clamp(seconds / kGlowPopSeconds, 0.0f, 1.0f);
        SetAlpha(Rays, TowardsWhite(_colour, 0.8f), kRaysAlpha[_rarity] * breath * fadeIn);
    }
    const float progress = std::clamp(seconds / BurstSeconds, 0.0f, 1.0f);
    for (int i = 0; i < _sparkleCount; ++i) {
        Engine::UI::Image* sparkle = Sparkles[static_cast<size_t>(i)];
        if (sparkle == nullptr) {
            continue;
        }
        // Evenly round the picture, each a little further or nearer so the ring is not a clock face.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.35f * (i % 2)) /
                            static_cast<float>(_sparkleCount);
        const float reach = BurstRadius * (0.75f + 0.25f * static_cast<float>((i * 7) % 5) / 4.0f);
        const float along = _still ? kStillRing : EaseOutCubic(progress);
        auto* rect = sparkle->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
        if (rect != nullptr) {
            rect->SetAnchoredPosition({std::cos(angle) * reach * along, std::sin(angle) * reach * along});
        }
        const float size = _still ? 0.8f : 1.2f - 0.6f * progress;
        sparkle->GetTransform()->SetLocalScale({size, size, 1.0f});
        sparkle->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, _still ? 0.0f : 180.0f * progress});
        const float alpha = _still ? 0.9f : 1.0f - progress * progress;
        SetAlpha(sparkle, TowardsWhite(_colour, 0.7f), alpha);
    }
}

}  // namespace Game::Presentation::UI::Elements
