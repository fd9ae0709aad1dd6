/*
 * Forwards two actions to the installed overlay, looking it up afresh on each call, so one
 * installed later is picked up.
 */
#include "ui/helpers/toggle_performance_overlay.h"

#include "engine/core/performance_overlay.h"
#include "framework/log.h"

Engine::IPerformanceOverlay* TogglePerformanceOverlay::Overlay() {
    Engine::IPerformanceOverlay* overlay = Engine::PerformanceOverlay::Installed();
    if (overlay == nullptr && !_warned) {
        _warned = true;
        Corvane::Common::Log::Warning("TogglePerformanceOverlay: no performance overlay is installed");
    }
    return overlay;
}

void TogglePerformanceOverlay::ToggleActive() {
    if (Engine::IPerformanceOverlay* overlay = Overlay()) {
        overlay->SetShown(!overlay->IsShown());
    }
}

void TogglePerformanceOverlay::ToggleModes() {
    Engine::IPerformanceOverlay* overlay = Overlay();
    if (overlay == nullptr) {
        return;
    }
    const int count = overlay->DisplayModeCount();
    // Guards the remainder below against a zero divisor.
    if (count > 0) {
        // With 3 modes, 2 gives 3 % 3 = 0; a current mode of -5 gives (-1 + 3) % 3 = 2, never a
        // negative index.
        overlay->SetDisplayMode(((overlay->DisplayMode() + 1) % count + count) % count);
    }
}
