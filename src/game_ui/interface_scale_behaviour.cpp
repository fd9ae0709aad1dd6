/*
 * Turns the player's scale choice into a reference resolution for the canvas scaler, limited by
 * what the window's shape can show. Awake records the layout's original reference, reads the
 * stored choice and applies it; later changes of the choice or the window size go through Apply
 * again. The choice and the applied scale are kept apart, so a held-back choice returns once the
 * window has room.
 */
#include "game_ui/interface_scale_behaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/log.h"
#include "game_ui/ui_text.h"
#include "model/game_model_context.h"

namespace Game::Presentation::UI {

// A value out of range falls back to 100 instead of the nearest bound: 200 reads as 100, not 150.
// A value between steps, such as 85, is accepted.
int InterfaceScaleBehaviour::StoredPercent(const Engine::PlayerPrefs& store) {
    const int stored = store.GetInt(Key, kDefaultPercent);
    if (stored < kMinPercent || stored > kMaxPercent) {
        Corvane::Common::Log::Warning("Interface scale " + std::to_string(stored) +
                                      " % in store is outside 80..150: using 100 %");
        return kDefaultPercent;
    }
    return stored;
}

void InterfaceScaleBehaviour::StorePercent(Engine::PlayerPrefs& store, int percent) {
    store.SetInt(Key, std::clamp(percent, kMinPercent, kMaxPercent));
    store.Save();
}

void InterfaceScaleBehaviour::Awake() {
    _active = this;
    if (auto* scaler = GetComponent<Engine::UI::CanvasScaler>()) {
        // Must be read before the first Apply, which overwrites the scaler's reference; every
        // scale is computed from this original, so scales do not compound.
        _baseReference = scaler->ReferenceResolution();
    }
    if (auto* model = dynamic_cast<Game::Model::GameModelContext*>(GameModel())) {
        _percent = StoredPercent(model->Prefs());
    }
    Apply();
}

void InterfaceScaleBehaviour::OnDestroy() {
    // A newer instance may have taken the slot already; the older one's end must not clear it.
    if (_active == this) {
        _active = nullptr;
    }
}

void InterfaceScaleBehaviour::SetPercent(int percent) {
    _percent = std::clamp(percent, kMinPercent, kMaxPercent);
    Apply();
}

void InterfaceScaleBehaviour::Update() {
    const glm::vec2 screen(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    if (screen != _appliedScreen) {
        Apply();
    }
}

// Example: reference 1920x1080, minimum canvas 1500x900, window 1024x768. The window is narrower
// than the reference, so width is matched and the canvas is 1920x1440. It fits min(1.28, 1.6),
// rounded down to 120 %. A choice of 150 is applied as 120, giving a reference of 1600x900.
void InterfaceScaleBehaviour::Apply() {
    auto* scaler = GetComponent<Engine::UI::CanvasScaler>();
    if (scaler == nullptr || _baseReference.x <= 0.0f) {
        return;
    }
    _appliedScreen = glm::vec2(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    const float aspect = _appliedScreen.y > 0.0f ? _appliedScreen.x / _appliedScreen.y : 0.0f;
    const bool followsHeight = aspect > _baseReference.x / _baseReference.y;
    _largestPercent = kMaxPercent;
    if (aspect > 0.0f && MinimumCanvas.x > 0.0f && MinimumCanvas.y > 0.0f) {
        // The canvas at 100 %, in the layout's units: the matched side is the reference's.
        const glm::vec2 canvas = followsHeight ? glm::vec2(_baseReference.y * aspect, _baseReference.y)
                                               : glm::vec2(_baseReference.x, _baseReference.x / aspect);
        const float fits = std::min(canvas.x / MinimumCanvas.x, canvas.y / MinimumCanvas.y);
        const int fitting = static_cast<int>(std::floor(fits * 100.0f / kStepPercent)) * kStepPercent;
        // A shape that fits less than 80 % still gets 80, the lowest scale offered.
        _largestPercent = std::clamp(fitting, kMinPercent, kMaxPercent);
    }
    _appliedPercent = std::min(_percent, _largestPercent);
    const float scale = static_cast<float>(_appliedPercent) / 100.0f;
    scaler->SetReferenceResolution(_baseReference / scale);
    scaler->SetMatchWidthOrHeight(followsHeight ? 1.0f : 0.0f);
}

}  // namespace Game::Presentation::UI
