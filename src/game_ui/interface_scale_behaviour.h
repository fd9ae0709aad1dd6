// The player's interface scale, 80 % to 150 % of the laid-out size, applied through the canvas
// scaler of its canvas (a larger scale is a smaller reference resolution). It also keeps the scaler
// matched to the window's shape as the window is resized: a window wider than the reference follows
// its height, a narrower one its width, so the whole layout always shows. A scale so large that the
// layout would no longer fit the window's shape is held at the largest step that fits.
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

    // The smallest canvas, in the layout's units, its layout needs to show without overlapping; zero:
    // no limit. Set by the layout.
    glm::vec2 MinimumCanvas{0.0f};

    // The player's choice.
    int Percent() const { return _percent; }
    // What is applied: the choice, or the largest step that fits the window's shape when less.
    int AppliedPercent() const { return _appliedPercent; }
    // The largest scale that fits the window's shape (at most 150 %).
    int LargestPercent() const { return _largestPercent; }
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
    int _appliedPercent = kDefaultPercent;
    int _largestPercent = kMaxPercent;
};

}  // namespace Game::Presentation::UI
