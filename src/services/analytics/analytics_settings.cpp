/*
 * Reads the three settings by key; one without a value becomes an empty string, which
 * AnalyticsManager's constructor treats as not set.
 */
#include "services/analytics/analytics_settings.h"

#include "config/game_settings.h"

namespace Analytics {

AnalyticsSettings AnalyticsSettings::FromSettings(const ApplicationNamespace::GameSettings& settings) {
    return AnalyticsSettings{settings.Text("analytics_endpoint").value_or(""),
                             settings.Text("analytics_user").value_or(""),
                             settings.Text("analytics_password").value_or("")};
}

}  // namespace Analytics
