/*
 * Builds the JSON bodies of the analytics events. Each ToJson copies its struct's fields into a
 * flat object under keys equal to the member names, and the payment event passes its amounts
 * through FloatJson first. The keys are string literals, so renaming a member leaves the output
 * unchanged, while editing a literal changes what is sent.
 */
#include "services/analytics/analytics_events.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Analytics {

// Widening a float straight to double would expose its rounding error: 4.99f becomes
// 4.989999771118164. Going through text gives "4.99", which strtod reads as the double 4.99.
// strtod follows the C locale, so this relies on a '.' decimal point there.
Json FloatJson(float value) {
    if (!std::isfinite(value)) {
        return 0.0;  // JSON has no NaN or infinity; a price is never either
    }
    // fmt writes the shortest text that reads back as this float; read as a double it prints the same.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

Json AnalyticsGameSessionData::ToJson() const {
    // Every inner brace pair starts with a string, which is what makes the JSON library build an
    // object here; one entry of another shape would turn the whole list into an array.
    return Json{{"session_token", session_token},
                {"device_token", device_token},
                {"player_id", player_id},
                {"app_version", app_version}};
}

Json AnalyticsEventRegistration::ToJson() const {
    return Json{{"app_version_client", app_version_client},
                {"app_version_server", app_version_server},
                {"country", country},
                {"device", device},
                {"game_fb_id", game_fb_id},
                {"invited_by", invited_by},
                {"language", language},
                {"login_type", login_type},
                {"corvane_id", corvane_id},
                {"platform", platform},
                {"portal_fb_id", portal_fb_id},
                {"register_ip", register_ip},
                {"register_time", register_time},
                {"session_token", session_token},
                {"url", url},
                {"user_type", user_type}};
}

Json AnalyticsEventLogin::ToJson() const {
    return Json{{"app_version_client", app_version_client},
                {"app_version_server", app_version_server},
                {"device", device},
                {"login_ip", login_ip},
                {"login_type", login_type},
                {"platform", platform},
                {"url", url}};
}

Json AnalyticsEventCapabilities::ToJson() const {
    return Json{{"device_model", device_model},
                {"dpi", dpi},
                {"graphics_memory_size", graphics_memory_size},
                {"language", language},
                {"os", os},
                {"os_version", os_version},
                {"resolution_x", resolution_x},
                {"resolution_y", resolution_y},
                {"system_memory_size", system_memory_size}};
}

Json AnalyticsEventPayment::ToJson() const {
    // The three amounts are floats and need FloatJson to keep their short decimal form; a
    // non-finite amount is sent as 0.
    return Json{{"eur_netto", FloatJson(eur_netto)},
                {"eur_brutto", FloatJson(eur_brutto)},
                {"price", FloatJson(price)},
                {"currency", currency},
                {"order_item_id", order_item_id}};
}

Json AnalyticsEventTutorialStep::ToJson() const {
    return Json{{"tutorial_version", tutorial_version}, {"step", step}, {"level", level}, {"action", action}};
}

}  // namespace Analytics
