/*
 * Tells the social kit that the app became active, at creation and on each resume. Both engine
 * messages lead to one method, which either activates at once or initialises first and activates
 * from the kit's callback.
 */
#include "app/flow/facebook_behaviour.h"

#include <stdexcept>

#include "app/presentation/game_services.h"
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
    Game::Presentation::PresentationContext* context = Context();
    if (context == nullptr) {
        throw std::logic_error("FacebookBehaviour: there is no presentation context");
    }
    // Bound to the kit itself so that the callback below captures neither the component nor the
    // context.
    Kits::ISocialKit& kit = context->Services().SocialKit;
    if (kit.IsInitialized()) {
        kit.ActivateApp();
        return;
    }
    // The kit belongs to the game session, which outlives this component: it may answer after the
    // component is gone.
    kit.Init(
        [&kit] {
            // The callback carries no result, so the kit is asked again whether initialisation
            // worked.
            if (kit.IsInitialized()) {
                kit.ActivateApp();
            } else {
                Engine::Logger::Write(Engine::LogType::Log, "Failed to Initialize the Facebook SDK");
            }
        },
        [](bool isGameShown) {});
}

}  // namespace KR7Application::Facebook
