// The player's interface scale, 80 % to 150 % of the laid-out size, applied through the canvas
// scaler of its canvas (a larger scale is a smaller reference resolution). It also keeps the scaler
// matched to the window's shape as the window is resized: a window wider than the reference follows
// its height, a narrower one its width, so the whole layout always shows.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "engine/scene/component.h"

namespace Engine {
class PlayerPrefs;
}

namespace Game::Presentation::UI {

class InterfaceScaleBehaviour : public Engine::Component {
public:
    static constexpr std::string_view Key = "INTERFACE_SCALE";
    static constexpr int kMinPercent = 80;
    static constexpr int kMaxPercent = 150;
    static constexpr int kDefaultPercent = 100;
    static constexpr int kStepPercent = 10;

    // The scale kept in store, brought into 80..150 (a damaged value is logged and reads as 100).
    static int StoredPercent(const Engine::PlayerPrefs& store);
    // Kept in store and saved at once, clamped into 80..150.
    static void StorePercent(Engine::PlayerPrefs& store, int percent);

    // The most recently awoken one that still exists; null when none.
    static InterfaceScaleBehaviour* Active() { return _active; }

    int Percent() const { return _percent; }
    // Clamped into 80..150 and applied at once.
    void SetPercent(int percent);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();

    static inline InterfaceScaleBehaviour* _active = nullptr;
    glm::vec2 _baseReference{0.0f};
    glm::vec2 _appliedScreen{0.0f};
    int _percent = kDefaultPercent;
};

}  // namespace Game::Presentation::UI
