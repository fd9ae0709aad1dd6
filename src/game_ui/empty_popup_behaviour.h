// A sample offer: one store product and a rewarded video that only confirms the reward. It grants
// nothing itself; a purchase completes through the payment manager's callbacks, which only the shop
// installs. A small sample component opens it when its scene starts.
#pragma once

#include <string>

#include "app/presentation/game_popup_behaviour.h"
#include "engine/scene/cancellation_source.h"
#include "engine/scene/routine.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Game::Presentation::UI::Popups::EmptyPopup {

class EmptyPopupBehaviour final : public Game::Behaviour::UI::GamePopupBehaviour<PresentationContext> {
public:
    static constexpr const char* kPlacement = "DefaultRewardedVideo";
    static constexpr double kPriceRefreshSeconds = 0.5;
    static constexpr float kNotificationSeconds = 2.0f;
    static constexpr const char* kNoVideo = "No video ad available.";
    static constexpr const char* kVideoClaimed = "Video reward claimed!";
    // Shown on the buy key when the store is connected but does not sell the product.
    static constexpr const char* kNotForSale = "Not available";

    Engine::UI::Button* BuyButton = nullptr;
    Engine::UI::Text* BuyButtonText = nullptr;
    Engine::UI::Button* VideoRewardButton = nullptr;
    // What the offer sells.
    std::string ProductId = "pb_01";

    void Init();
    // True while the price refresh waits for the store.
    bool IsRefreshingPrice() const { return _refreshing; }

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    Engine::Routine RefreshPrice(Engine::CancellationToken token);
    void OnBuyButtonClicked();
    void OnVideoButtonClicked();

    Engine::CancellationSource _cancelationTokenSource;
    bool _refreshing = false;
};

}  // namespace Game::Presentation::UI::Popups::EmptyPopup
