// The shop: rolling stock on one tab (a wagon crate, a premium crate, a locomotive container and a
// premium container, each with its price and the rarity chances behind its information key), gems on
// the other (three packs from the store, whose keys wait until the store is ready, and a small gem
// reward for a rewarded video, once per waiting time).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/presentation/game_popup_behaviour.h"
#include "model/article_vo.h"
#include "engine/scene/cancellation_source.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

class StateMachineComponent;

namespace Game::Presentation::UI {
class MaterialInfoListItemBehaviour;
}

namespace Game::Presentation::UI::Elements {
class WindowTabBehaviour;
}

namespace Game::Presentation::UI::Popups::ShopPopup {

// The price lines of one pack.
struct RollingStackPrice {
    std::vector<Game::Presentation::UI::MaterialInfoListItemBehaviour*> Item;
};

class ShopPopupBehaviour final : public Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    static constexpr int kPacks = 4;
    static constexpr float kNotificationSeconds = 2.0f;
    // How often the gem tab asks whether the store is ready.
    static constexpr double kStorePollSeconds = 0.5;
    static constexpr const char* kNotEnoughMaterials = "Not enough materials.";
    static constexpr const char* kPurchaseFailed = "Purchase failed.";
    static constexpr const char* kNoVideo = "No video ad available.";
    static constexpr const char* kPlacement = "DefaultRewardedVideo";
    // A pack the stock does not cover has its buy key dimmed to this; the stock is looked at again
    // every so many frames, as it grows while the shop is open.
    static constexpr float kUnaffordableAlpha = 0.55f;
    static constexpr int kAffordableRefreshFrames = 17;
    // GemShopButtons[i] sells this product ([0], the video, none).
    static constexpr std::array<const char*, 4> kProducts{"", "pack_1", "pack_2", "pack_3"};
    // The gems shown in the reward popup, per gem key: what the model credits for the same pack.
    static constexpr std::array<int, 4> kGemAmounts{50, 500, 1200, 3000};
    // The rolling-stock packs' names, which title their rarity chances.
    static constexpr std::array<const char*, kPacks> kPackTitles{"Wagon", "Premium Wagon", "Locomotive",
                                                                 "Premium Locomotive"};

    std::array<Game::Presentation::UI::Elements::WindowTabBehaviour*, 2> Tabs{};
    ::StateMachineComponent* ShopTypeStateMachine = nullptr;
    std::string RollingStackState = "RollingStack";
    std::string GemShopState = "GemShop";
    std::array<Engine::UI::Button*, kPacks> RollingStackButtons{};
    std::array<Engine::UI::Button*, kPacks> InfoButtons{};
    std::array<RollingStackPrice, kPacks> RollingStackPrices{};
    std::array<Engine::UI::Button*, 4> GemShopButtons{};
    std::array<Engine::UI::Text*, 4> GemShopPrices{};
    Engine::UI::Text* VideoRewardAvailableInText = nullptr;

    // selectTab: 0 the rolling stock, 1 the gems.
    void Init(int selectTab, std::function<void()> onClose);
    void SwitchTab(int tab);
    int CurrentTab() const { return _currentTab; }
    // Whether the gem tab still waits for the store.
    bool IsWaitingForStore() const;

    // The payment manager's answers. They use only the shared context, so a purchase that completes
    // after the shop has closed still credits the gems and shows them.
    static void PaymentSuccessful(const std::string& product);
    static void PaymentFailed(const std::string& product);

protected:
    void OnClose() override;
    void Update() override;

private:
    void InitRollingStock();
    void RefreshPrices();
    void RefreshAffordable();
    void BuyRollingStock(int id);
    void ShowRarityChances(int id);
    void InitGemShop();
    Engine::Routine WaitForStore(Engine::CancellationToken token);
    void OnBuyButtonClicked(const std::string& product);
    void RefreshVideoAvailableIn();
    void OnVideoButtonClicked();
    void OnVideoFinished();

    std::function<void()> _onClose;
    int _currentTab = 0;
    // The packs' prices as last shown, so the per-frame look at the stock asks the model for nothing new.
    std::array<std::vector<Game::Model::ArticleVO>, kPacks> _packPrices;
    Engine::CancellationSource _cancelationTokenSource;
    Engine::RoutineHandle _storeWait;
    // While a video plays its key stays off, whatever the waiting time says.
    bool _videoPlaying = false;
    // The waiting time's label is rewritten only when what it reads changes.
    long long _shownWaitKey = -1;
};

}  // namespace Game::Presentation::UI::Popups::ShopPopup
