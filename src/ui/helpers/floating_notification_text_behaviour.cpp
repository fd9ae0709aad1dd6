/*
 * Derives a message's opacity from two points on the engine clock. ShowText writes the text and
 * both times, and each Update then computes the alpha from them afresh, so nothing accumulates
 * between frames. The constructor and destructor keep the provider's slot in step with this
 * object.
 */
#include "ui/helpers/floating_notification_text_behaviour.h"

#include <algorithm>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/helpers/floating_notification_text_provider.h"

namespace {

// Opaque until three quarters of the lifetime, then a linear fade over the last quarter.
constexpr float kFadeStart = 0.75f;
constexpr float kFadeSpeed = 4.0f;

float Now() {
    return static_cast<float>(Engine::Time::TimeSinceStart());
}

}  // namespace

FloatingNotificationTextBehaviour::FloatingNotificationTextBehaviour() {
    FloatingNotificationTextProvider::RegisterBehaviour(this);
}

FloatingNotificationTextBehaviour::~FloatingNotificationTextBehaviour() {
    FloatingNotificationTextProvider::UnregisterBehaviour(this);
}

float FloatingNotificationTextBehaviour::NormalizedLifetime() const {
    const float now = Now();
    // This also keeps a zero span out of the division below.
    if (dieAt <= startAt) {
        return now >= startAt ? 1.0f : 0.0f;
    }
    return std::clamp((now - startAt) / (dieAt - startAt), 0.0f, 1.0f);
}

void FloatingNotificationTextBehaviour::ShowText(const std::string& text, float duration) {
    GetGameObject()->SetActive(true);
    if (TextComponent != nullptr) {
        TextComponent->SetText(text);
    }
    startAt = Now();
    dieAt = startAt + duration;
    GetTransform()->SetAsLastSibling();
    // Opaque from this frame on, not from its next update.
    RefreshAlpha();
}

void FloatingNotificationTextBehaviour::Update() {
    if (CanvasGroupComponent == nullptr) {
        return;
    }
    // The alpha test allows a last refresh after dieAt, which brings the alpha to 0; from then on
    // the group is left alone.
    if (dieAt > Now() || CanvasGroupComponent->Alpha() > std::numeric_limits<float>::denorm_min()) {
        RefreshAlpha();
    }
}

void FloatingNotificationTextBehaviour::RefreshAlpha() {
    if (CanvasGroupComponent == nullptr) {
        return;
    }
    // A 4 second message at 3.5 seconds has lifetime 0.875, so fade is 0.125 * 4 = 0.5 and alpha
    // 0.5.
    const float fade = std::clamp((NormalizedLifetime() - kFadeStart) * kFadeSpeed, 0.0f, 1.0f);
    CanvasGroupComponent->SetAlpha(1.0f - fade);
}
