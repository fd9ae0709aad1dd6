/*
 * Fits a panel to the screen's safe area by turning that pixel rectangle into anchor fractions.
 * Refresh applies the area only when it differs from the last one applied, while ApplyInEditor
 * applies it regardless.
 */
#include "ui/popups/ui_safe_area.h"

#include <fmt/format.h>

#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "framework/log.h"

namespace Game::Behaviour::UI {

namespace {

bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void UISafeArea::OnEnable() {
    _panel = GetComponent<Engine::UI::RectTransform>();
    Refresh();
}

void UISafeArea::SetActive(bool value) {
    SetEnabled(value);
    if (!value) {
        // The full screen gives anchors (0, 0) to (1, 1). It is also remembered as the last area,
        // so a later Refresh sees a smaller safe area as a change.
        ApplySafeArea(Engine::Rect(0.0f, 0.0f, static_cast<float>(Engine::Screen::Width()),
                                   static_cast<float>(Engine::Screen::Height())));
    }
}

void UISafeArea::Refresh() {
    const Engine::Rect area = GetSafeArea();
    if (!SameRect(area, _lastSafeArea)) {
        ApplySafeArea(area);
    }
}

Engine::Rect UISafeArea::GetSafeArea() const {
    return Engine::Screen::SafeArea();
}

void UISafeArea::ApplyInEditor() {
    _panel = GetComponent<Engine::UI::RectTransform>();
    ApplySafeArea(GetSafeArea());
}

void UISafeArea::ApplySafeArea(Engine::Rect area) {
    if (_panel == nullptr) {
        _panel = GetComponent<Engine::UI::RectTransform>();
    }
    if (_panel == nullptr) {
        Corvane::Common::Log::Warning("UISafeArea on " + GetGameObject()->Name() +
                                      " has no RectTransform to fit");
        return;
    }
    // Stored only once a panel is known, so a failed attempt is not mistaken for an applied area.
    _lastSafeArea = area;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // On a 1000 by 2000 screen, an area at y = 100 with full width and height 1800 gives anchors
    // (0, 0.05) and (1, 0.95).
    _panel->SetAnchors({area.x / width, area.y / height},
                       {(area.x + area.width) / width, (area.y + area.height) / height});
    Corvane::Common::Log::Debug(
        fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                    GetGameObject()->Name(), area.x, area.y, area.width, area.height, Engine::Screen::Width(),
                    Engine::Screen::Height()));
}

}  // namespace Game::Behaviour::UI
