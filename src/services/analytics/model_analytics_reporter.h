// Where the game model's reports go: the kit's standard sign-up and login events to the general
// analytics kit, registration and login to the collection service.
#pragma once

#include "model/i_model_analytics.h"

namespace Kits {
class IAnalyticsKit;
}

namespace Analytics {

class AnalyticsManager;

class ModelAnalyticsReporter final : public Game::Model::IModelAnalytics {
public:
    // Neither is owned.
    ModelAnalyticsReporter(AnalyticsManager& analytics, Kits::IAnalyticsKit& kit) : _analytics(analytics), _kit(kit) {}

    void LogKitSignUp(std::string_view method) override;
    void LogKitLogin(std::string_view method) override;
    void LogRegistration() override;
    void LogLogin() override;

private:
    AnalyticsManager& _analytics;
    Kits::IAnalyticsKit& _kit;
};

}  // namespace Analytics
