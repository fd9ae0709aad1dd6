// The real game scene, started headless on a 1280 x 720 screen with a fixed 1/30 s step, the
// tutorial closed with a tap, and an ad service whose answer the test gives when it likes. Keys are
// pressed with injected touches on a finger other than the mouse's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/flow/flow_fixture.h"
#include "content/assets/generated_assets.h"
#include "engine/audio/audio_mixer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/game_popups.h"
#include "game_ui/ui_game_canvas_behaviour.h"
#include "model/warehouse_model.h"
#include "services/ads/i_ad_manager.h"
#include "ui/helpers/floating_notification_text_behaviour.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/helpers/state_machine_component.h"
#include "ui/popups/popup_manager.h"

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

class GameSceneFixture : public FlowFixture {
protected:
    static constexpr int kFinger = 2;

    GameSceneFixture() {
        Engine::Screen::Set(1280, 720, Engine::Screen::kDefaultDpi);
        driver->SetFixedStep(1.0 / 30.0, &clock);
        auto mixer = std::make_shared<Engine::AudioMixer>("GameMixer");
        mixer->ExposeVolume(std::string(Content::GeneratedAssets::kSoundVolume),
                            *mixer->AddGroup(std::string(Content::GeneratedAssets::kSoundGroup)));
        Engine::Resources::Register(std::string(Content::GeneratedAssets::kMixerPath), mixer);
    }
    ~GameSceneFixture() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    void StartAndCloseTutorial() {
        StartGame();
        Frames(3);
        ASSERT_TRUE(Popups().IsVisible<Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour>());
        Tap(Key("CloseKey",
                Popups().Get<Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour>()->GetGameObject()));
        Frames(20);
        auto ads = std::make_unique<HeldAds>();
        this->ads = ads.get();
        Presentation()->InstallAdManager(std::move(ads));
    }

    static Corvane::PopupController::PopupManager& Popups() { return Presentation()->PopupManager(); }
    static Game::Presentation::UI::UIGameCanvasBehaviour* Display() {
        return Game::Presentation::UI::UIGameCanvasBehaviour::Active();
    }

    // The first key of that name under `under`, inactive ones included; null when there is none.
    static Engine::UI::Button* Key(const std::string& name, Engine::GameObject* under) {
        for (auto* button : under->GetComponentsInChildren<Engine::UI::Button>(true)) {
            if (button->GetGameObject()->Name() == name) {
                return button;
            }
        }
        return nullptr;
    }

    static glm::vec2 Centre(Engine::UI::Button* key) {
        auto* rect = key->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
        rect->SyncChain();
        const auto corners = rect->GetWorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        return {centre.x, centre.y};
    }

    // A finger pressed one frame, kept still for heldFrames frames, lifted on the next.
    void Press(Engine::UI::Button* key, int heldFrames, int finger = kFinger) {
        ASSERT_NE(key, nullptr);
        const glm::vec2 at = Centre(key);
        Engine::Input::BeginFrame();
        Engine::Input::InjectTouch(finger, at, Engine::TouchPhase::Began);
        driver->RunFrame();
        for (int i = 0; i < heldFrames; ++i) {
            Engine::Input::BeginFrame();
            driver->RunFrame();
        }
        Engine::Input::BeginFrame();
        Engine::Input::InjectTouch(finger, at, Engine::TouchPhase::Ended);
        driver->RunFrame();
        Engine::Input::BeginFrame();
    }
    void Tap(Engine::UI::Button* key, int finger = kFinger) { Press(key, 0, finger); }

    // The display's key of that name, tapped, then the popup's open animation run out.
    void TapDisplayKey(const std::string& name) {
        Tap(Key(name, Display()->GetGameObject()));
        Frames(10);
    }

    static std::string Notification() {
        auto* floating = FloatingNotificationTextProvider::Active();
        return floating != nullptr && floating->TextComponent != nullptr ? floating->TextComponent->GetText() : "";
    }
    static std::string StateOf(StateMachineComponent* states) {
        return states != nullptr && states->GetState().has_value() ? *states->GetState() : "(none)";
    }
    // The states of the holder a key stands in.
    static StateMachineComponent* HolderStates(Engine::UI::Button* key) {
        return key->GetTransform()->Parent()->GetGameObject()->GetComponent<StateMachineComponent>();
    }
    static void FillStock(double amount) {
        for (double& held : Model().WarehouseModel().WarehouseData().CargoAmounts) {
            held = amount;
        }
    }

    HeldAds* ads = nullptr;
};
