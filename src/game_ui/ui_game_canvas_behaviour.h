// The heads-up display over the running world: the stock, the distance towards the next power-up
// and the train's durability with their bars and times, the running crew boosts, the marks that call
// the player, and the buttons that open the popups or repair the train. It only reads the model and
// calls its operations; everything shown is re-read every 13th frame.
#pragma once

#include <fmt/format.h>
#include <string>

#include "app/presentation/presentation_context.h"
#include "engine/core/time_span.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::Presentation::UI {

class MaterialsPanelBehaviour;

class UIGameCanvasBehaviour : public Engine::Component,
                              public Corvane::Common::ContextBehavior<PresentationContext> {
public:
    Engine::UI::Button* ShopButton = nullptr;
    Engine::UI::Button* GemShopButton = nullptr;
    Engine::GameObject* GemVideoRewardMark = nullptr;
    Engine::UI::Button* WarehouseButton = nullptr;
    Engine::UI::Button* BoostsButton = nullptr;
    Engine::UI::Text* BoostCountText = nullptr;
    // The badge behind the count, shown with it; optional.
    Engine::GameObject* BoostCountBadge = nullptr;
    Engine::UI::Button* TrainStatsButton = nullptr;
    Engine::UI::Button* OptionsButton = nullptr;
    Engine::GameObject* World = nullptr;
    Engine::UI::Image* DistanceProgress = nullptr;
    Engine::UI::Text* DistanceText = nullptr;
    Engine::UI::Text* DistanceRemainingText = nullptr;
    Engine::UI::Button* SpeedBoostButton = nullptr;
    Engine::UI::Image* SpeedBoostFill = nullptr;
    Engine::UI::Image* DurabilityProgress = nullptr;
    Engine::UI::Text* DurabilityText = nullptr;
    Engine::UI::Text* DurabilityRemainingText = nullptr;
    Engine::GameObject* DurabilityLockIcon = nullptr;
    Engine::UI::Button* DurabilityBoostButton = nullptr;
    Engine::UI::Image* DurabilityBoostFill = nullptr;
    Engine::UI::Button* CargoBoostButton = nullptr;
    Engine::UI::Image* CargoBoostFill = nullptr;
    Engine::UI::Button* LevelUpButton = nullptr;
    Engine::UI::Button* RepairButton = nullptr;
    Engine::UI::Button* ResetButton = nullptr;
    // Renders (a plain sky) while the world is hidden behind a popup.
    Engine::GameObject* DummyCamera = nullptr;
    Engine::UI::Button* DistanceTooltipButton = nullptr;
    Engine::UI::Button* DurabilityTooltipButton = nullptr;
    MaterialsPanelBehaviour* MaterialsPanel = nullptr;
    Engine::GameObject* PowerUpNotify = nullptr;

    // The most recently awoken display that still exists; null when none.
    static UIGameCanvasBehaviour* Active() { return _active; }

    void SwitchWorld(bool show);
    // Re-reads the model now (the frame interval runs it on its own).
    void Refresh();
    void RefreshButtons();
    void OnLevelUpButtonClicked();
    // Opens the warehouse on wagon slot wagonIndex (-1: the locomotive), as a tap on the train does.
    void OpenWarehouse(int wagonIndex);
    // tab 0: the boosts, 1: the stats.
    void OpenTrainPopup(int tab);
    // tab 0: the rolling stock, 1: the gems.
    void OpenShop(int tab);

    // "12.38 / 40 mi": the covered distance with at most two decimals, the power-up distance whole.
    static std::string DistanceLabel(double covered, int levelDistance);
    // FormatTime, or "never" for a time that will not come.
    static std::string TimeLabel(Engine::TimeSpan span);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline UIGameCanvasBehaviour* _active = nullptr;
    fmt::memory_buffer _text;

    void RefreshProgress();
    void RefreshBoostCount();
    void OpenOptions();
    void AskForReset();
};

}  // namespace Game::Presentation::UI
