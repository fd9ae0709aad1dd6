// The presentation's module context: the hub every game component reaches through
// ContextBehavior<PresentationContext>. It points to the game model and owns the presentation's
// managers.
#pragma once

#include <memory>

#include "framework/module_context.h"

namespace Game {
struct GameServices;
}

namespace Game::Model {
class IGameModelContext;
}

namespace KR7Application::Asset {
class AssetManager;
}

namespace Corvane::PopupController {
class PopupManager;
}

namespace Game::Presentation::Managers {
class IAdManager;
class MusicManager;
class PaymentManager;
class SoundManager;
}  // namespace Game::Presentation::Managers

namespace KR7Application::Presentation {
class InputManager;
}

namespace Game::Presentation {

class PresentationContext final : public Corvane::Common::ModuleContext<Corvane::Common::CommonApplication> {
public:
    // Creates the managers, each with this context, in this fixed order: asset manager, popup manager,
    // sound manager, music manager, input manager. The ad and payment managers are installed later.
    PresentationContext();
    // The same, for the game's application: the services it was made with (kept by reference; they must
    // outlive the context), whose presentation services install the ad and payment managers in Init().
    explicit PresentationContext(const Game::GameServices& services);
    ~PresentationContext() override;

    // Finds the game model context of the owning application; installs the ad and payment managers of
    // the services the context was made with.
    void Init() override;
    // Closes every popup, then disposes the ad manager. Failures are dropped: closing the application
    // must always complete.
    void Dispose() override;

    // Null until Init().
    Game::Model::IGameModelContext* GameModel() const { return _gameModel; }
    void SetGameModel(Game::Model::IGameModelContext* gameModel) { _gameModel = gameModel; }
    // The services the application was made with; asking before Init() (or of a context no application
    // owns and nobody handed services) is a programming error (std::logic_error).
    const Game::GameServices& Services() const;
    bool HasServices() const { return _services != nullptr; }
    // For a context no application owns (a test, a picture of one scene): the services its components
    // reach. Not owned; they must outlive the context.
    void SetServices(const Game::GameServices* services) { _services = services; }

    KR7Application::Asset::AssetManager& AssetManager() const { return *_assetManager; }
    Corvane::PopupController::PopupManager& PopupManager() const { return *_popupManager; }
    Managers::SoundManager& SoundManager() const { return *_soundManager; }
    Managers::MusicManager& MusicManager() const { return *_musicManager; }
    KR7Application::Presentation::InputManager& InputManager() const { return *_inputManager; }

    // The ad and payment managers reach outside kits, so whoever builds the game's services makes them
    // (with this context) and installs them before the game scenes load. Null until then.
    Managers::IAdManager* AdManager() const { return _adManager.get(); }
    Managers::PaymentManager* PaymentManager() const { return _paymentManager.get(); }
    void InstallAdManager(std::unique_ptr<Managers::IAdManager> adManager);
    void InstallPaymentManager(std::unique_ptr<Managers::PaymentManager> paymentManager);

private:
    void DisposeManagers();

    Game::Model::IGameModelContext* _gameModel = nullptr;  // not owned
    const Game::GameServices* _services = nullptr;         // not owned
    // Members in creation order, so they are destroyed in reverse; the ad manager alone goes first (the
    // destructor sees to it), as it may restore the sound managers' mutes on its way out.
    std::unique_ptr<Managers::IAdManager> _adManager;
    std::unique_ptr<KR7Application::Asset::AssetManager> _assetManager;
    std::unique_ptr<Corvane::PopupController::PopupManager> _popupManager;
    std::unique_ptr<Managers::SoundManager> _soundManager;
    std::unique_ptr<Managers::MusicManager> _musicManager;
    std::unique_ptr<Managers::PaymentManager> _paymentManager;
    std::unique_ptr<KR7Application::Presentation::InputManager> _inputManager;
};

}  // namespace Game::Presentation
