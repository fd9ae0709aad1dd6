// The power-up popup: what the next level gives the train (a wagon more of power, speed, durability,
// cargo) and what it costs (more wear where the level adds some, the upgrades starting again), and
// the key that confirms it, there only once the train has covered the level's distance. Until then
// the popup shows how far the train still has to go.
#pragma once

#include <functional>

#include <fmt/format.h>

#include "app/presentation/game_popup_behaviour.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::Behaviour::UI::Popups::PowerUpPopup {

class PowerUpPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    // Often enough that the key comes within a second of the distance being covered.
    static constexpr int kConfirmRefreshFrames = 23;

    Engine::UI::Text* PowerValue = nullptr;
    Engine::UI::Text* SpeedValue = nullptr;
    Engine::UI::Text* DurabilityValue = nullptr;
    Engine::UI::Text* CargoValue = nullptr;
    // Its parent object is the wear row, shown only when the next level wears the train faster.
    Engine::UI::Text* WearValue = nullptr;
    Engine::UI::Button* ConfirmButton = nullptr;

    // Optional: "Power up to Level N".
    Engine::UI::Text* Title = nullptr;
    // Optional: shown in place of the confirm key while the distance is still being covered, with
    // the covered distance as a bar and a figure and the time still to go.
    Engine::GameObject* WaitingPanel = nullptr;
    Engine::UI::Image* DistanceProgress = nullptr;
    Engine::UI::Text* DistanceText = nullptr;
    Engine::UI::Text* WaitText = nullptr;

    // onPowerUp runs after the level-up (may be empty).
    void InitPopup(std::function<void()> onPowerUp);
    bool IsConfirmShown() const;

protected:
    void Update() override;

private:
    void RefreshConfirmButton();
    void OnConfirm();

    std::function<void()> _onPowerUp;
    // The waiting texts are composed here, so a refresh that changes nothing allocates nothing.
    fmt::memory_buffer _text;
};

}  // namespace Game::Behaviour::UI::Popups::PowerUpPopup
