/*
 * Turns the environment asset's JSON into a definition, or into nothing plus one error text. Parse
 * walks the document from the top and hands each member to Reader, which checks its type, copies
 * it out or records what is wrong. Reader writes straight into the caller's error string, and the
 * first failure ends the walk, so the message describes the earliest problem met.
 */
#include "config/environment_manager_definition.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace ApplicationNamespace {
namespace {

using Corvane::Libraries::Logging::LogLevel;
using nlohmann::json;

// Every check names the member by its path in the document ("CurrentEnv.Logging").
class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}

    // The target is written only after the check passes. An empty text is accepted; a missing
    // member and one of another type give the same message.
    bool Text(const json& object, const char* key, const std::string& path, std::string& target) {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_string()) {
            return Fail(fmt::format("'{}{}' must be a text", path, key));
        }
        target = found->get<std::string>();
        return true;
    }

    bool Level(const json& object, const char* key, const std::string& path, LogLevel& target) {
        const auto found = object.find(key);
        // A whole number written as 2.0 is a floating-point value to the JSON library and is
        // refused here.
        if (found == object.end() || !found->is_number_integer()) {
            return Fail(fmt::format("'{}{}' must be a log level number from 0 to 4", path, key));
        }
        // The range is checked on the wide integer before the cast, so a number such as 7 is
        // reported as it stands and never becomes a LogLevel.
        const auto value = found->get<std::int64_t>();
        if (value < static_cast<std::int64_t>(LogLevel::None) ||
            value > static_cast<std::int64_t>(LogLevel::Debug)) {
            return Fail(fmt::format("'{}{}' is {}, not a log level from 0 to 4", path, key, value));
        }
        target = static_cast<LogLevel>(value);
        return true;
    }

    bool Environment(const json& value, const std::string& path, EnvironmentDefinition& target) {
        if (!value.is_object()) {
            return Fail(fmt::format("'{}' must be an object", path));
        }
        const std::string prefix = path + ".";
        // The && chain stops at the first member that fails, which keeps its message from being
        // overwritten by a later one. With the path "FallbackEnvironmentOrder[1]" a bad name is
        // reported as 'FallbackEnvironmentOrder[1].Name'.
        return Text(value, "Name", prefix, target.Name) &&
               Text(value, "ApplicationIdentifier", prefix, target.ApplicationIdentifier) &&
               Text(value, "ProductName", prefix, target.ProductName) &&
               Level(value, "Logging", prefix, target.Logging);
    }

    // Returns false so that a check can record its message and fail in one statement.
    bool Fail(std::string message) {
        _error = std::move(message);
        return false;
    }

private:
    std::string& _error;
};

}  // namespace

std::optional<EnvironmentManagerDefinition> EnvironmentManagerDefinition::Parse(std::string_view text,
                                                                                std::string& error) {
    json document;
    try {
        // The library reports malformed text by throwing; catching it here keeps to the contract
        // of an empty result with an error.
        document = json::parse(text);
    } catch (const json::parse_error& failure) {
        error = failure.what();
        return std::nullopt;
    }
    Reader read(error);
    if (!document.is_object()) {
        read.Fail("the document must be an object");
        return std::nullopt;
    }

    EnvironmentManagerDefinition definition;
    // May be absent, but if present it must be a text: the contains test skips only the first
    // case.
    if (document.contains("Name") && !read.Text(document, "Name", "", definition.Name)) {
        return std::nullopt;
    }
    const auto current = document.find("CurrentEnv");
    if (current == document.end()) {
        read.Fail("'CurrentEnv' is missing");
        return std::nullopt;
    }
    if (!read.Environment(*current, "CurrentEnv", definition.CurrentEnv)) {
        return std::nullopt;
    }
    if (const auto fallbacks = document.find("FallbackEnvironmentOrder"); fallbacks != document.end()) {
        if (!fallbacks->is_array()) {
            read.Fail("'FallbackEnvironmentOrder' must be an array");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < fallbacks->size(); ++i) {
            // Filled in place inside the list. A half-read entry is never seen by the caller,
            // since a failure drops the whole definition.
            EnvironmentDefinition& fallback = definition.FallbackEnvironmentOrder.emplace_back();
            if (!read.Environment((*fallbacks)[i], fmt::format("FallbackEnvironmentOrder[{}]", i),
                                  fallback)) {
                return std::nullopt;
            }
        }
    }
    if (!read.Text(document, "ClientVersion", "", definition.ClientVersion)) {
        return std::nullopt;
    }
    return definition;
}

}  // namespace ApplicationNamespace
