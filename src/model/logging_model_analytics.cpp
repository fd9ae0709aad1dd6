/*
 * Turns each analytics report into one debug log line, with the event's name as the text and, for
 * the two kit events, the method appended. Nothing is kept between calls, so their order does not
 * matter.
 */
#include "model/logging_model_analytics.h"

#include <fmt/format.h>

#include "framework/log.h"

namespace Game::Model {
namespace {

constexpr std::string_view kTag = "Analytics";

}  // namespace

using Corvane::Common::Log;

void LoggingModelAnalytics::LogKitSignUp(std::string_view method) {
    Log::Debug(fmt::format("sign_up method={}", method), kTag);
}

void LoggingModelAnalytics::LogKitLogin(std::string_view method) {
    Log::Debug(fmt::format("login method={}", method), kTag);
}

void LoggingModelAnalytics::LogRegistration() {
    Log::Debug("registration", kTag);
}

void LoggingModelAnalytics::LogLogin() {
    Log::Debug("login", kTag);
}

}  // namespace Game::Model
