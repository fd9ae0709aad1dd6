// The general analytics kit as the game calls it: its standard events (sign-up, login) with their
// parameters.
#pragma once

#include <string_view>

#include "kits/i_attribution_kit.h"

namespace Kits {

class IAnalyticsKit {
public:
    static constexpr std::string_view kSignUpEvent = "sign_up";
    static constexpr std::string_view kLoginEvent = "login";
    static constexpr std::string_view kMethodParameter = "method";

    virtual ~IAnalyticsKit() = default;
    virtual void LogEvent(std::string_view eventName, const KitEventValues& parameters) = 0;
};

}  // namespace Kits
