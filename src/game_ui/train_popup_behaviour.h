// The train popup: the three crew boosts, each started by watching a rewarded video, on one tab; the
// train's stats with their upgrades (a tap upgrades once, holding keeps upgrading) and the power-up
// button on the other. Its two small companions: the tab key and the button that knows it is held.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <glm/vec4.hpp>

#include "definitions/enums.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "app/presentation/game_popup_behaviour.h"

namespace Engine {
struct Sprite;
}

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

class StateMachineComponent;

namespace Game::Presentation::UI {
class MaterialInfoListItemBehaviour;
}

namespace Game::Presentation::UI::Elements {

// Knows whether a finger is on its button: down from the press to the lift.
class LongPressButtonBehaviour final : public Engine::Component,
                                       public Engine::UI::IPointerDownHandler,
                                       public Engine::UI::IPointerUpHandler {
public:
    bool IsDown = false;

    void OnPointerDown(Engine::UI::PointerEventData& event) override;
    void OnPointerUp(Engine::UI::PointerEventData& event) override;

protected:
    // A button switched off mid-press may not get its lift event, so the flag is cleared here;
    // otherwise the button could come back still reporting a finger on it.
    void OnDisable() override { IsDown = false; }
};

// A tab key with an active and an inactive look; binding a click replaces what code bound before.
class WindowTabBehaviour final : public Engine::Component {
public:
    Engine::UI::Image* Icon = nullptr;  // optional
    Engine::UI::Text* TitleText = nullptr;
    Engine::UI::Image* TabImage = nullptr;
    const Engine::Sprite* ActiveTabSprite = nullptr;
    const Engine::Sprite* InactiveTabSprite = nullptr;
    Engine::UI::Button* TabButton = nullptr;

    void Init(std::function<void()> onClick);
    void Init(const std::string& title, std::function<void()> onClick);
    void SetTabActivity(bool active);
    bool IsActiveTab() const { return _active; }

private:
    // Starts false, so a tab reports itself inactive until something inside this class sets it;
    // other code can only read it through IsActiveTab.
    bool _active = false;
};

}  // namespace Game::Presentation::UI::Elements

namespace Game::Behaviour::UI::Popups::TrainPopup {

// The opener first gets this popup from the popup manager, then calls Init with a tab number and a
// close action. The widget pointers below are plain and start null, and the class declares no
// destructor to free them, so it does not own what they point to.
class TrainPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    static constexpr float kAutoUpgradeTime = 0.3f;
    static constexpr float kNotificationSeconds = 2.0f;
    // Counted in frames, not seconds, so the real interval follows the frame rate: at 60 frames a
    // second, 17 frames last about 0.28 s.
    static constexpr int kBoostRefreshFrames = 17;
    static constexpr const char* kNotEnoughResources = "Not enough resources.";
    static constexpr const char* kNoVideo = "No video ad available.";
    static constexpr const char* kPlacement = "DefaultRewardedVideo";

    // Room for two price entries per upgrade. The braces set both slots to null, so an unassigned
    // slot can be told from a filled one.
    struct Prices {
        std::array<Game::Presentation::UI::MaterialInfoListItemBehaviour*, 2> Item{};
    };

    // Two slots for the two tab numbers, 0 and 1; any other index is outside the array.
    std::array<Game::Presentation::UI::Elements::WindowTabBehaviour*, 2> Tabs{};
    Engine::UI::Text* Title = nullptr;
    ::StateMachineComponent* TypeStateMachine = nullptr;
    std::string BoostsStackState = "Boosts";
    std::string StatsState = "Stats";

    // Buttons, state machines and time texts come in matching sets of three, one per boost.
    // RefreshBoostButtonState takes one text and one state machine along with the boost type, so a
    // call must pass members of the same set.
    Engine::UI::Button* MaintenanceBoostButton = nullptr;
    Engine::UI::Button* CargoBoostButton = nullptr;
    Engine::UI::Button* SpeedBoostButton = nullptr;
    ::StateMachineComponent* MaintenanceBoostStateMachineComponent = nullptr;
    ::StateMachineComponent* CargoBoostStateMachineComponent = nullptr;
    ::StateMachineComponent* SpeedBoostStateMachineComponent = nullptr;
    Engine::UI::Text* MaintenanceBoostTimeText = nullptr;
    Engine::UI::Text* CargoBoostTimeText = nullptr;
    Engine::UI::Text* SpeedBoostTimeText = nullptr;
    // Colour channels run from 0 to 1: this is about (107, 84, 64) on a 0 to 255 scale, a muted
    // brown, fully opaque.
    glm::vec4 WaitTimeTextColor{0.42f, 0.33f, 0.25f, 1.0f};
    // About (64, 153, 51) on a 0 to 255 scale, a green that stands apart from the brown waiting
    // colour.
    glm::vec4 ActiveTimeTextColor{0.25f, 0.60f, 0.20f, 1.0f};

    // The stat fields are not symmetrical. All five stats have a value and a total, wear has no
    // upgrade value or level, and only speed, durability and cargo have prices and an upgrade
    // button.
    Engine::UI::Text* PowerValue = nullptr;
    Engine::UI::Text* SpeedValue = nullptr;
    Engine::UI::Text* DurabilityValue = nullptr;
    Engine::UI::Text* CargoValue = nullptr;
    Engine::UI::Text* WearValue = nullptr;
    Engine::UI::Text* PowerUpgradeValue = nullptr;
    Engine::UI::Text* SpeedUpgradeValue = nullptr;
    Engine::UI::Text* DurabilityUpgradeValue = nullptr;
    Engine::UI::Text* CargoUpgradeValue = nullptr;
    Engine::UI::Text* TotalPowerValue = nullptr;
    Engine::UI::Text* TotalSpeedValue = nullptr;
    Engine::UI::Text* TotalDurabilityValue = nullptr;
    Engine::UI::Text* TotalCargoValue = nullptr;
    Engine::UI::Text* TotalWearValue = nullptr;
    Engine::UI::Text* PowerLevel = nullptr;
    Engine::UI::Text* SpeedLevel = nullptr;
    Engine::UI::Text* DurabilityLevel = nullptr;
    Engine::UI::Text* CargoLevel = nullptr;
    Prices SpeedPrices;
    Prices DurabilityPrices;
    Prices CargoPrices;
    Engine::UI::Button* UpgradeSpeedButton = nullptr;
    Engine::UI::Button* UpgradeDurabilityButton = nullptr;
    Engine::UI::Button* UpgradeCargoButton = nullptr;
    Engine::UI::Button* ResetProgressButton = nullptr;
    Engine::UI::Image* ResetProgressButtonBackground = nullptr;
    const Engine::Sprite* ResetProgressButtonAvailable = nullptr;
    const Engine::Sprite* ResetProgressButtonNotAvailable = nullptr;
    Engine::UI::Button* InfoPowerButton = nullptr;
    Engine::UI::Button* InfoSpeedButton = nullptr;
    Engine::UI::Button* InfoDurabilityButton = nullptr;
    Engine::UI::Button* InfoCargoButton = nullptr;
    Engine::UI::Button* InfoWearButton = nullptr;

    // selectTab: 0 the boosts, 1 the stats.
    void Init(int selectTab, std::function<void()> onClose);
    void SwitchTab(int tab);
    int CurrentTab() const { return _currentTab; }
    float UpgradeButtonPressedTime() const { return _upgradeButtonPressedTime; }

protected:
    void OnClose() override;
    void Update() override;

private:
    void InitBoostsTab();
    void InitStatesTab();
    // Takes the stat, its prices and its button together, so the three upgradable stats can share
    // one setup; the three arguments must belong to the same stat.
    void InitButton(Game::Model::StatType stat, Prices* prices, Engine::UI::Button* button);
    void OnUpgradeButton(Game::Model::StatType stat, bool resetAutoTimer);
    void OnPowerup();
    void RefreshTitle();
    void RefreshBoostStates();
    void RefreshBoostButtonState(Game::Model::BoostType boost, Engine::UI::Text* time,
                                 ::StateMachineComponent* stateMachine);
    void SetBoostButtonsInteractable(bool value);
    void OnVideoButtonClicked(Game::Model::BoostType boost);
    // Works on one stat and button per call, while the pressed time is a single field shared by
    // all of them.
    void UpdateButtonHold(Game::Model::StatType stat, Engine::UI::Button* button);

    // The game canvas hides the world before it calls Init and passes an action that shows it
    // again, so the world stays hidden until this has run.
    std::function<void()> _onClose;
    int _currentTab = 0;
    // One timer for the whole popup, not one per button, so time gathered on one upgrade button
    // must not be carried over to another.
    float _upgradeButtonPressedTime = 0.0f;
};

}  // namespace Game::Behaviour::UI::Popups::TrainPopup
