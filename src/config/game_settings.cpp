/*
 * Gathers settings as plain texts in one map and interprets them only when they are asked for.
 * Load reads the file through FromJson first and then lays environment variables over it, so that
 * order decides which source wins. Flag and Number both go through Text, which makes an empty
 * value count as unset for them too. Bad input is logged and replaced by a default or a fallback,
 * never thrown to the caller by these checks.
 */
#include "config/game_settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/ascii_text.h"
#include "framework/log.h"

namespace ApplicationNamespace {
namespace {

constexpr std::string_view kTag = "Settings";

// "ad_failure" becomes "DOZELINE_AD_FAILURE". The cast to unsigned char is needed because toupper
// is undefined for negative values, which a plain char can hold.
std::string VariableName(std::string_view key) {
    std::string name = "DOZELINE_";
    for (char c : key) {
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace

using Corvane::Common::Log;

GameSettings GameSettings::FromJson(std::string_view json, std::string_view origin) {
    GameSettings settings;
    // The false turns the parser's exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        // The parser's message would quote the text around the fault, and the text holds credentials.
        Log::Error(fmt::format("{} is not a JSON object of settings; it is ignored", origin), kTag);
        return settings;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            settings._values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            // Written in the words Flag understands, so a JSON true and the text "true" read
            // alike.
            settings._values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // Keeps the number as JSON text, 2.5 as "2.5", for Number to parse again later.
            settings._values[key] = value.dump();
        } else {
            // Null, arrays and objects end here. Only that key is dropped; the remaining ones are
            // still read.
            Log::Error(fmt::format("{}: the setting {} must be a text, a number or true/false; it is ignored",
                                   origin, key),
                       kTag);
        }
    }
    return settings;
}

GameSettings GameSettings::Load(const std::string& dataFolder, const EnvironmentReader& environment) {
    const char* named = environment(std::string(kFileVariable).c_str());
    // A variable set to an empty text counts as not set, and the file in dataFolder is used.
    const bool explicitFile = named != nullptr && *named != '\0';
    const std::filesystem::path path =
        explicitFile ? std::filesystem::path(named) : std::filesystem::path(dataFolder) / kFileName;

    GameSettings settings;
    std::error_code error;
    // The error_code overload does not throw: a path that cannot be examined counts as not being a
    // file, which is logged only if the path was named explicitly.
    if (std::filesystem::is_regular_file(path, error)) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        if (file.bad()) {
            Log::Error(fmt::format("{} cannot be read; it is ignored", path.string()), kTag);
        } else {
            // Replaces the whole object, so it has to come before the environment's values are
            // added.
            settings = FromJson(text.str(), path.string());
        }
    } else if (explicitFile) {
        Log::Error(fmt::format("{} names {}, which is not a file", kFileVariable, path.string()), kTag);
    }

    // Every key the file could hold may also come from the environment; the known keys are read by name.
    for (std::string_view key : {"analytics_endpoint", "analytics_user", "analytics_password", "trusted_ca_file",
                                 "ad_available", "ad_length_seconds", "ad_failure", "ad_app_key",
                                 "store_ready_delay_seconds", "store_currency", "store_price_pack_1",
                                 "store_price_pack_2", "store_price_pack_3", "store_init_failure",
                                 "store_purchase_failure", "sheet_service_url", "sheet_document_id",
                                 "sheet_definitions_folder"}) {
        // A new key must join the list above to be read from the environment. A variable that is
        // set but empty still overrides the file, and Text then reports the key as absent.
        if (const char* value = environment(VariableName(key).c_str()); value != nullptr) {
            settings._values[std::string(key)] = value;
        }
    }
    return settings;
}

GameSettings GameSettings::Load(const std::string& dataFolder) {
    return Load(dataFolder, [](const char* name) -> const char* { return std::getenv(name); });
}

std::optional<std::string> GameSettings::Text(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.empty()) {
        return std::nullopt;
    }
    return it->second;
}

bool GameSettings::Flag(std::string_view key, bool fallback) const {
    const auto text = Text(key);
    if (!text) {
        return fallback;
    }
    // Lowered first, so "TRUE" and "Yes" are accepted as well.
    const std::string value = Engine::ToAsciiLower(*text);
    if (value == "true" || value == "1" || value == "yes") {
        return true;
    }
    if (value == "false" || value == "0" || value == "no") {
        return false;
    }
    Log::Error(fmt::format("The setting {} must be true or false; using {}", key, fallback), kTag);
    return fallback;
}

double GameSettings::Number(std::string_view key, double fallback) const {
    const auto text = Text(key);
    if (!text) {
        return fallback;
    }
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // Refuses text with no number at its start, text with something after it such as "3s", and
    // values that are not finite, such as "inf" or the overflowing "1e999".
    if (end == text->c_str() || *end != '\0' || !std::isfinite(value)) {
        Log::Error(fmt::format("The setting {} must be a number; using {}", key, fallback), kTag);
        return fallback;
    }
    return value;
}

// Replaces any value from the file or environment; an empty text makes the key read as unset.
void GameSettings::Set(std::string_view key, std::string value) {
    _values[std::string(key)] = std::move(value);
}

}  // namespace ApplicationNamespace
