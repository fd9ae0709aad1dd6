// The records of the analytics reports. Each serialises to a JSON object whose members keep the order
// they are declared in, which the collection service's schema expects.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Analytics {

using Json = nlohmann::ordered_json;

// A float written as the shortest decimal that reads back as the same single-precision value (1.99f
// gives 1.99, not 1.99000000953674).
Json FloatJson(float value);

struct AnalyticsGameSessionData {
    std::string session_token;  // always empty
    std::string device_token;
    std::string player_id;
    std::string app_version;
    Json ToJson() const;
};

struct AnalyticsEventRegistration {
    std::string app_version_client;
    std::string app_version_server;
    std::string country;
    std::string device = "mobile";
    std::string game_fb_id;
    std::string invited_by;
    std::string language;
    std::string login_type;
    std::string corvane_id;
    std::string platform = "google_play";
    std::string portal_fb_id;
    std::string register_ip;
    std::int32_t register_time = 0;
    std::string session_token;
    std::string url;
    std::string user_type;
    static constexpr std::string_view GetEventName() { return "registration"; }
    Json ToJson() const;
};

struct AnalyticsEventLogin {
    std::string app_version_client;
    std::string app_version_server;
    std::string device = "mobile";
    std::string login_ip;
    std::string login_type;
    std::string platform = "google_play";
    std::string url;
    static constexpr std::string_view GetEventName() { return "login"; }
    Json ToJson() const;
};

struct AnalyticsEventCapabilities {
    std::string device_model;
    std::int32_t dpi = 0;
    std::int32_t graphics_memory_size = 0;
    std::string language;
    std::string os;
    std::string os_version;
    std::int32_t resolution_x = 0;
    std::int32_t resolution_y = 0;
    std::int32_t system_memory_size = 0;
    static constexpr std::string_view GetEventName() { return "capabilities"; }
    Json ToJson() const;
};

struct AnalyticsEventPayment {
    float eur_netto = 0.0f;
    float eur_brutto = 0.0f;
    float price = 0.0f;
    std::string currency;
    std::string order_item_id;
    static constexpr std::string_view GetEventName() { return "payment"; }
    Json ToJson() const;
};

struct AnalyticsEventTutorialStep {
    std::string tutorial_version;
    std::int32_t step = 0;
    std::int32_t level = 0;
    std::string action;
    static constexpr std::string_view GetEventName() { return "tutorial_step"; }
    Json ToJson() const;
};

}  // namespace Analytics
