// The house ad on screen: a full-screen overlay above the game that plays our own short clip (a train
// crossing the card) with a countdown and a progress bar, says when the reward is granted, and has a
// close key, which before the end closes the ad without a reward. The kit decides; this draws.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "kits/house_ad_kit.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::UI {
class Button;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Services {

class HouseAdOverlay final : public Engine::Component, public Kits::IHouseAdView {
public:
    // Builds the overlay in the current scene and makes it the kit's view; the kit must outlive the
    // overlay's object, which hands the view back (to none) when destroyed.
    static HouseAdOverlay* Create(Kits::HouseAdKit& kit);

    void ShowAd(const std::string& placementName, double lengthSeconds) override;
    void SetSecondsLeft(double secondsLeft) override;
    void ShowRewardGranted() override;
    void HideAd() override;

    bool Visible() const;
    const std::string& CountdownText() const;
    Engine::UI::Button* CloseButton() const { return _close; }

protected:
    void OnDestroy() override;

private:
    void Build(Kits::HouseAdKit& kit);

    Kits::HouseAdKit* _kit = nullptr;
    Engine::GameObject* _content = nullptr;
    Engine::UI::RectTransform* _train = nullptr;
    Engine::UI::RectTransform* _progress = nullptr;
    Engine::UI::Text* _countdown = nullptr;
    Engine::UI::Text* _rewardGranted = nullptr;
    Engine::UI::Button* _close = nullptr;
    double _length = 0.0;
    int _shownSeconds = -1;  // the whole seconds the countdown says; rebuilt only when they change
};

}  // namespace Game::UI::Services
