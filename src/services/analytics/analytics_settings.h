// Where analytics uploads go and the credential they carry: settings, never part of the program.
#pragma once

#include <string>

namespace ApplicationNamespace {
class GameSettings;
}

namespace Analytics {

struct AnalyticsSettings {
    std::string Endpoint;  // "https://host[:port][/base]"; empty: nothing is sent
    std::string User;
    std::string Password;

    // analytics_endpoint, analytics_user, analytics_password.
    static AnalyticsSettings FromSettings(const ApplicationNamespace::GameSettings& settings);
};

}  // namespace Analytics
