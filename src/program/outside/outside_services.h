// Everything the game reaches outside itself, built once from the settings by whoever composes the
// running game: the web requests, the device facts, the house ad and the desktop store, the report
// kits, and the analytics uploads. It makes the presentation's ad and payment managers, builds the
// stand-ins' screens and moves them all on each frame. Owns all of it; must outlive the application.
#pragma once

#include <memory>
#include <string>

#include "app/presentation/i_presentation_services.h"
#include "engine/net/http_client.h"
#include "engine/platform/device/device_facts.h"
#include "kits/desktop_store_kit.h"
#include "kits/house_ad_kit.h"
#include "kits/logging_report_kits.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/model_analytics_reporter.h"

namespace ApplicationNamespace {
class GameSettings;
}

namespace Engine {
class IClock;
}

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Services {

class OutsideServices final : public IPresentationServices {
public:
    // The device id is kept in dataFolder. Settings: trusted_ca_file, the analytics_* keys, the ad_*
    // and store_* keys of the stand-ins. The clock is not owned.
    OutsideServices(const ApplicationNamespace::GameSettings& settings, const std::string& dataFolder,
                    const Engine::IClock& clock);
    ~OutsideServices() override;
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    Engine::HttpClient& Http() { return _http; }
    const Engine::DeviceFacts& Device() const { return _device; }
    Kits::HouseAdKit& HouseAd() { return _houseAd; }
    Kits::DesktopStoreKit& Store() { return _store; }
    Analytics::AnalyticsManager& AnalyticsUploads() { return *_analytics; }
    // Where the game model's reports go.
    Game::Model::IModelAnalytics& ModelAnalytics() { return *_modelAnalytics; }

    // Makes the ad manager (muting through the context's music and sound managers) and the payment
    // manager, whose store connection starts at once, and installs both in the context.
    void InstallManagers(Game::Presentation::PresentationContext& context) override;
    // In the current scene: the house ad's overlay, the purchase dialog and the component that moves
    // the web requests and both stand-ins on each frame. The objects go with their scene; a later call
    // builds them again in the new one.
    void CreateSceneObjects() override;

private:
    Engine::HttpClient _http;
    Engine::DeviceFacts _device;
    Kits::HouseAdKit _houseAd;
    Kits::DesktopStoreKit _store;
    Kits::LoggingAttributionKit _attribution;
    Kits::LoggingAnalyticsKit _analyticsKit;
    bool _rewardWithoutVideo = false;
    std::string _adAppKey;
    std::unique_ptr<Analytics::AnalyticsManager> _analytics;
    std::unique_ptr<Analytics::ModelAnalyticsReporter> _modelAnalytics;
};

}  // namespace Game::Services
