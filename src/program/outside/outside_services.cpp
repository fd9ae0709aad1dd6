/*
 * Builds the game's outside services from the settings and connects them to the presentation. The
 * ad manager and the overlay share one house ad kit, and the payment manager and the purchase
 * dialog share one store, so what a manager starts the matching screen can show. A frame component
 * is attached to the web client and both kits.
 */
#include "program/outside/outside_services.h"

#include "app/presentation/presentation_context.h"
#include "config/game_settings.h"
#include "engine/scene/game_object.h"
#include "services/ads/iron_source_ad_manager.h"
#include "services/frame/services_frame_behaviour.h"
#include "services/payments/payment_manager.h"
#include "ui/services/house_ad_overlay.h"
#include "ui/services/purchase_dialog.h"

namespace Game::Services {
namespace {

Engine::HttpClientSettings HttpSettings(const ApplicationNamespace::GameSettings& settings) {
    Engine::HttpClientSettings http;
    http.TrustedCaFile = settings.Text("trusted_ca_file").value_or("");
    return http;
}

}  // namespace

OutsideServices::OutsideServices(const ApplicationNamespace::GameSettings& settings, const std::string& dataFolder,
                                 const Engine::IClock& clock)
    : _http(HttpSettings(settings)),
      _device(Engine::DeviceFacts::Read(dataFolder)),
      _houseAd(Kits::HouseAdSettings::FromSettings(settings)),
      _store(Kits::StoreKitSettings::FromSettings(settings,
                                                  Game::Presentation::Managers::PaymentManager::kProductIds)) {
    const auto ads = Game::Presentation::Managers::AdManagerSettings::FromSettings(settings);
    // Kept as members because InstallManagers runs later, without the settings, and puts the ad
    // settings together again from these two.
    _rewardWithoutVideo = ads.RewardWithoutVideo;
    _adAppKey = ads.AppKey;
    _analytics = std::make_unique<Analytics::AnalyticsManager>(
        _http, clock, _device, Analytics::AnalyticsSettings::FromSettings(settings), _attribution);
    // Needs _analytics to exist already. Members are destroyed in reverse order of declaration, so
    // this reporter goes first, then the analytics manager, then the kits and web client they were
    // given.
    _modelAnalytics = std::make_unique<Analytics::ModelAnalyticsReporter>(*_analytics, _analyticsKit);
}

// The managers that point here are the context's; the analytics manager cancels its uploads first.
OutsideServices::~OutsideServices() = default;

void OutsideServices::InstallManagers(Game::Presentation::PresentationContext& context) {
    context.InstallAdManager(std::make_unique<Game::Presentation::Managers::IronSourceAdManager>(
        &context.MusicManager(), &context.SoundManager(), _houseAd, _device.UniqueIdentifier,
        Game::Presentation::Managers::AdManagerSettings{_adAppKey, _rewardWithoutVideo}));
    // The context owns the manager, but the analytics pointer is a plain one and ownership stays
    // here.
    context.InstallPaymentManager(
        std::make_unique<Game::Presentation::Managers::PaymentManager>(&context, _store, _analytics.get()));
}

void OutsideServices::CreateSceneObjects() {
    Game::UI::Services::HouseAdOverlay::Create(_houseAd);
    Game::UI::Services::PurchaseDialog::Create(_store);
    // Attach receives the addresses of members, so this object must stay alive for as long as the
    // component uses them.
    Engine::GameObject::Create("OutsideServices")
        ->AddComponent<Game::Behaviour::ServicesFrameBehaviour>()
        ->Attach(&_http, &_houseAd, &_store);
}

}  // namespace Game::Services
