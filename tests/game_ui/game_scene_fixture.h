// The tapped game scene of TappingFixture with an ad service whose answer the test gives when it
// likes, and the few steps the shop's and the train popup's tests share.
#pragma once

#include <memory>
#include <string>

#include "game_ui/tapping_fixture.h"
#include "model/warehouse_model.h"
#include "services/ads/i_ad_manager.h"

// The outside ad service as a popup sees it: ready or not, and the answer held until the test gives
// it, as a real video answers only after it has played.
class HeldAds final : public Game::Presentation::Managers::IAdManager {
public:
    bool Ready = true;
    int Shown = 0;
    std::string Placement;
    RewardedCallback Rewarded;
    FailedCallback Failed;

    void Init() override {}
    bool IsRewardedVideoAvailable() const override { return Ready; }
    void ShowRewardedVideo(std::string_view placement, RewardedCallback onRewarded, FailedCallback onFailed) override {
        ++Shown;
        Placement = std::string(placement);
        Rewarded = std::move(onRewarded);
        Failed = std::move(onFailed);
    }
    void OnApplicationPause(bool) override {}
    void Dispose() override {}
};

class GameSceneFixture : public TappingFixture {
protected:
    // The game started, its tutorial closed by a tap, and the held ad service installed.
    void StartAndCloseTutorial() {
        TappingFixture::StartAndCloseTutorial();
        auto ads = std::make_unique<HeldAds>();
        this->ads = ads.get();
        Presentation()->InstallAdManager(std::move(ads));
    }

    // The display's key of that name, tapped, then the popup's open animation run out.
    void TapDisplayKey(const std::string& name) {
        Tap(Key(name, Display()->GetGameObject()));
        Frames(10);
    }

    static void FillStock(double amount) {
        for (double& held : Model().WarehouseModel().WarehouseData().CargoAmounts) {
            held = amount;
        }
    }

    HeldAds* ads = nullptr;
};
