// Fits a panel into the part of the screen clear of notches and rounded corners, by setting its
// anchors to the device's safe area. It reads the safe area when it is enabled, not every frame.
#pragma once

#include "engine/input/rect.h"
#include "engine/scene/component.h"

namespace Engine::UI {
class RectTransform;
}

namespace Game::Behaviour::UI {

class UISafeArea : public Engine::Component {
public:
    // Off: the panel goes back to the whole screen. On again: the real safe area applies.
    void SetActive(bool value);
    void Refresh();
    void ApplySafeArea(Engine::Rect area);
    Engine::Rect GetSafeArea() const;
    // Applies the device's safe area whatever was applied before.
    void ApplyInEditor();

    Engine::Rect LastSafeArea() const { return _lastSafeArea; }

protected:
    void OnEnable() override;

private:
    Engine::UI::RectTransform* _panel = nullptr;
    Engine::Rect _lastSafeArea{};
};

}  // namespace Game::Behaviour::UI
