/*
 * Passes the model's reports straight on and keeps no state of its own. The sign-up and login
 * method travels as the kit event's single parameter, while the collection service's reports take
 * no arguments because AnalyticsManager fills them from its device facts.
 */
#include "services/analytics/model_analytics_reporter.h"

#include <string>

#include "kits/i_analytics_kit.h"
#include "services/analytics/analytics_manager.h"

namespace Analytics {

void ModelAnalyticsReporter::LogKitSignUp(std::string_view method) {
    _kit.LogEvent(Kits::IAnalyticsKit::kSignUpEvent,
                  {{std::string(Kits::IAnalyticsKit::kMethodParameter), std::string(method)}});
}

void ModelAnalyticsReporter::LogKitLogin(std::string_view method) {
    _kit.LogEvent(Kits::IAnalyticsKit::kLoginEvent,
                  {{std::string(Kits::IAnalyticsKit::kMethodParameter), std::string(method)}});
}

void ModelAnalyticsReporter::LogRegistration() {
    _analytics.Log_Registation();
}

void ModelAnalyticsReporter::LogLogin() {
    _analytics.Log_Login();
}

}  // namespace Analytics
