// The desktop stand-ins of the attribution and general analytics kits: there is no service to report
// to, so each call becomes one log line with the event and its values. Neither kit is ever given a
// credential.
#pragma once

#include "kits/i_analytics_kit.h"
#include "kits/i_attribution_kit.h"

namespace Kits {

class LoggingAttributionKit final : public IAttributionKit {
public:
    void TrackEvent(std::string_view eventName, const KitEventValues& values) override;
};

class LoggingAnalyticsKit final : public IAnalyticsKit {
public:
    void LogEvent(std::string_view eventName, const KitEventValues& parameters) override;
};

}  // namespace Kits
