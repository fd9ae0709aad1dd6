// Fixed values of the analytics reports.
#pragma once

#include <string_view>

namespace Analytics {

struct Constants {
    // Marks the reports of a test build ("tester" instead of "user").
    static constexpr bool DEVELOPER_MODE = false;
    // The reporting format's own version, written in front of the app version in registrations.
    static constexpr std::string_view APP_VERSION = "1.3";
};

}  // namespace Analytics
