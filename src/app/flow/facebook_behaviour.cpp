#include "app/flow/facebook_behaviour.h"

#include "app/flow/kit_slots.h"
#include "engine/core/logger.h"
#include "kits/i_social_kit.h"

namespace KR7Application::Facebook {

void FacebookBehaviour::Awake() {
    ActivateOrInit();
}

void FacebookBehaviour::OnApplicationPause(bool paused) {
    if (!paused) {
        ActivateOrInit();
    }
}

void FacebookBehaviour::ActivateOrInit() {
    Kits::ISocialKit& kit = Game::ActiveSocialKit();
    if (kit.IsInitialized()) {
        kit.ActivateApp();
        return;
    }
    // The kit is process-wide and outlives this component, which may be gone when it answers.
    kit.Init(
        [] {
            Kits::ISocialKit& answering = Game::ActiveSocialKit();
            if (answering.IsInitialized()) {
                answering.ActivateApp();
            } else {
                Engine::Logger::Write(Engine::LogType::Log, "Failed to Initialize the Facebook SDK");
            }
        },
        [](bool isGameShown) {});
}

}  // namespace KR7Application::Facebook
