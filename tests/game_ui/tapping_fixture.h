// The real game scene at 1280 x 720 on a 1/30 s step, played with injected touches on a finger other
// than the mouse's: find a key by name, tap it or hold it, read the floating message and a state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/flow/flow_fixture.h"
#include "content/assets/generated_assets.h"
#include "content/interface/interface_style.h"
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
#include "ui/helpers/floating_notification_text_behaviour.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/helpers/state_machine_component.h"
#include "ui/popups/popup_manager.h"

class TappingFixture : public FlowFixture {
protected:
    static constexpr int kFinger = 2;

    TappingFixture() {
        Engine::Screen::Set(1280, 720, Engine::Screen::kDefaultDpi);
        driver->SetFixedStep(1.0 / 30.0, &clock);
        // The game's mixer without its clips: enough for the popups' sounds to be switchable.
        auto mixer = std::make_shared<Engine::AudioMixer>("GameMixer");
        mixer->ExposeVolume(std::string(Content::GeneratedAssets::kSoundVolume),
                            *mixer->AddGroup(std::string(Content::GeneratedAssets::kSoundGroup)));
        Engine::Resources::Register(std::string(Content::GeneratedAssets::kMixerPath), mixer);
        // The game's sprites, so that what a popup shows can be told from the "missing" one.
        Content::Interface::Style::RegisterGameAtlas();
    }
    ~TappingFixture() override {
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    void StartAndCloseTutorial() {
        StartGame();
        Frames(3);
        auto* tutorial = Popups().Get<Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour>();
        ASSERT_TRUE(tutorial->IsVisible());
        Tap(Key("CloseKey", tutorial->GetGameObject()));
        Frames(20);
    }

    static Corvane::PopupController::PopupManager& Popups() { return Presentation()->PopupManager(); }
    static Game::Presentation::UI::UIGameCanvasBehaviour* Display() {
        return Game::Presentation::UI::UIGameCanvasBehaviour::Active();
    }

    // The key of that name under `under`, active or not.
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
};
