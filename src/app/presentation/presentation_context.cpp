/*
 * Builds the presentation's managers, connects them to the game model and outside services, and
 * takes them down again. The constructor makes the managers that need no outside service; Init
 * then looks up the game model and lets the presentation services install the rest. Dispose only
 * winds down popups and ads, while the objects themselves live until the destructor.
 */
#include "app/presentation/presentation_context.h"

#include <stdexcept>

#include "app/presentation/game_services.h"
#include "app/presentation/i_presentation_services.h"
#include "asset_manager/asset_manager.h"
#include "framework/common_application.h"
#include "input/input_manager.h"
#include "model/game_model_context.h"
#include "services/ads/i_ad_manager.h"
#include "services/payments/payment_manager.h"
#include "services/sound/music_manager.h"
#include "services/sound/sound_manager.h"
#include "ui/popups/popup_manager.h"

namespace Game::Presentation {

PresentationContext::PresentationContext()
    : _assetManager(std::make_unique<KR7Application::Asset::AssetManager>(*this)),
      _popupManager(std::make_unique<Corvane::PopupController::PopupManager>()),
      _soundManager(std::make_unique<Managers::SoundManager>(*_assetManager)),
      _musicManager(std::make_unique<Managers::MusicManager>()),
      _inputManager(std::make_unique<KR7Application::Presentation::InputManager>(*_popupManager)) {}

// The managers are built by the delegated constructor before _services is set, so none of them may
// ask for Services() while being constructed: it would throw.
PresentationContext::PresentationContext(const Game::GameServices& services) : PresentationContext() {
    _services = &services;
}

PresentationContext::~PresentationContext() {
    // It is declared before the other managers, so without this reset it would be destroyed last,
    // after the sound managers it may still reach.
    _adManager.reset();
}

void PresentationContext::InstallAdManager(std::unique_ptr<Managers::IAdManager> adManager) {
    _adManager = std::move(adManager);
}

void PresentationContext::InstallPaymentManager(std::unique_ptr<Managers::PaymentManager> paymentManager) {
    _paymentManager = std::move(paymentManager);
}

void PresentationContext::Init() {
    // Set before the installation below, so that GameModel() already answers while the managers
    // are being made.
    _gameModel = &_commonApplication->GetContext<Game::Model::GameModelContext>();
    if (_services != nullptr && _services->Presentation != nullptr) {
        _services->Presentation->InstallManagers(*this);
    }
}

const Game::GameServices& PresentationContext::Services() const {
    if (_services == nullptr) {
        throw std::logic_error("PresentationContext: no game services (the context belongs to no game application)");
    }
    return *_services;
}

void PresentationContext::Dispose() {
    try {
        DisposeManagers();
    } catch (...) {
        // Dropped on purpose: a manager that fails to clean up must not keep the application alive.
    }
}

void PresentationContext::DisposeManagers() {
    // Has its own catch so that a failure to close popups does not skip the ad manager below;
    // Dispose catches what that one throws.
    try {
        _popupManager->CloseAll();
    } catch (...) {
        // No popup parent (the interface scene is gone or never came): nothing to close.
    }
    if (_adManager) {
        _adManager->Dispose();
    }
}

}  // namespace Game::Presentation
