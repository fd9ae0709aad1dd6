/*
 * Passes two engine events, the start and the pause or resume, to the ad manager found through the
 * context.
 */
#include "app/flow/ad_manager_behaviour.h"

#include "framework/log.h"
#include "services/ads/i_ad_manager.h"

namespace Game::Behaviour {
namespace {

// A missing context and a missing manager are treated alike: an error is logged and the caller
// gets null, so the game goes on without ads.
Game::Presentation::Managers::IAdManager* ContextAdManager(Game::Presentation::PresentationContext* context) {
    if (context == nullptr || context->AdManager() == nullptr) {
        Corvane::Common::Log::Error("No ad manager is installed: rewarded videos stay unavailable",
                                    "AdManagerBehaviour");
        return nullptr;
    }
    return context->AdManager();
}

}  // namespace

void AdManagerBehaviour::Start() {
    if (auto* ads = ContextAdManager(Context())) {
        ads->Init();
    }
}

void AdManagerBehaviour::OnApplicationPause(bool paused) {
    // Same two checks as in Start, but silent.
    if (Context() != nullptr && Context()->AdManager() != nullptr) {
        Context()->AdManager()->OnApplicationPause(paused);
    }
}

}  // namespace Game::Behaviour
