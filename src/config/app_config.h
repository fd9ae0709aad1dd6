// The environment configuration the application creates first: which environment this build runs in
// (its log level above all) and the client's version, read from the resource "Configs/Environment".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/environment_manager_definition.h"

namespace ApplicationNamespace {

class AppConfig {
public:
    static constexpr std::string_view ClientIdentifier = "Dozeline";
    static constexpr std::string_view kEnvironmentAsset = "Configs/Environment";

    // Loads kEnvironmentAsset through Engine::TextResources. A missing or unreadable asset is logged as
    // an error naming it, and BuiltInEnvironment() takes its place, so the game still starts.
    AppConfig();
    // Reads the asset from `assetText` (an absent text counts as a missing asset).
    explicit AppConfig(const std::optional<std::string>& assetText);

    // Process-wide and empty until set; nothing in the game sets it. Tests reset it with an empty text.
    static const std::string& DeveloperIdentifier();
    static void SetDeveloperIdentifier(std::string value);

    // Production, logging warnings and errors, version "0.0.0" (no version is known without the asset).
    static EnvironmentManagerDefinition BuiltInEnvironment();

    const EnvironmentDefinition& GetCurrentEnv() const { return _environment.CurrentEnv; }
    const std::string& GetClientVersion() const { return _environment.ClientVersion; }
    // True when the current environment's name is exactly `value`.
    bool CompareCurrentEnvName(std::string_view value) const { return _environment.CurrentEnv.Name == value; }

    // False when the built-in environment stands in for the asset.
    bool LoadedFromAsset() const { return _loadedFromAsset; }

private:
    EnvironmentManagerDefinition _environment;
    bool _loadedFromAsset = false;
};

}  // namespace ApplicationNamespace
