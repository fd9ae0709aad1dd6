// The game's logging front end: plain or tagged messages ("[Tag] message") to the engine's logger.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/logger.h"

namespace Corvane::Common {

// Turns a message and an optional tag into text and passes it to the engine's logger with the
// matching log type. Tagged overloads put the tag in brackets at the head, the form
// Writer::SplitCondition takes apart again. The text is built on each call, whatever level a
// writer has set, so a filtered message still costs its formatting.
class Log {
public:
    template <typename T>
    static void Debug(const T& message) {
        Engine::Logger::Write(Engine::LogType::Log, ToText(message));
    }
    template <typename T, typename J>
    static void Debug(const T& message, const J& tag) {
        Engine::Logger::Write(Engine::LogType::Log, FormatMessage(message, tag));
    }
    template <typename T>
    static void Warning(const T& message) {
        Engine::Logger::Write(Engine::LogType::Warning, ToText(message));
    }
    template <typename T, typename J>
    static void Warning(const T& message, const J& tag) {
        Engine::Logger::Write(Engine::LogType::Warning, FormatMessage(message, tag));
    }
    template <typename T>
    static void Error(const T& message) {
        Engine::Logger::Write(Engine::LogType::Error, ToText(message));
    }
    template <typename T, typename J>
    static void Error(const T& message, const J& tag) {
        Engine::Logger::Write(Engine::LogType::Error, FormatMessage(message, tag));
    }

    // "[tag] message".
    template <typename T, typename J>
    static std::string FormatMessage(const T& message, const J& tag) {
        return fmt::format("[{}] {}", ToText(tag), ToText(message));
    }

private:
    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return fmt::format("{}", value);
        }
    }
};

}  // namespace Corvane::Common
