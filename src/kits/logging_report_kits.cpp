/*
 * Turns each reported event into one log line through a shared formatter, the two kits differing
 * only in the name in front. Values keep their given order: sign_up with method set to email gives
 * "[AnalyticsKit] sign_up method=email".
 */
#include "kits/logging_report_kits.h"

#include <fmt/format.h>

#include "engine/core/logger.h"

namespace Kits {
namespace {

// "[Kit] name key=value key=value".
void WriteCall(std::string_view kit, std::string_view eventName, const KitEventValues& values) {
    std::string line = fmt::format("[{}] {}", kit, eventName);
    for (const auto& [key, value] : values) {
        line += fmt::format(" {}={}", key, value);
    }
    Engine::Logger::Write(Engine::LogType::Log, line);
}

}  // namespace

void LoggingAttributionKit::TrackEvent(std::string_view eventName, const KitEventValues& values) {
    WriteCall("AttributionKit", eventName, values);
}

void LoggingAnalyticsKit::LogEvent(std::string_view eventName, const KitEventValues& parameters) {
    WriteCall("AnalyticsKit", eventName, parameters);
}

}  // namespace Kits
