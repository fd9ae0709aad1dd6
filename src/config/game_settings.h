// The settings of the game's outside services: the analytics endpoint and its credential, an extra
// trusted CA for web requests, and the desktop stand-ins of the ad network and the store. They come from
// a JSON file (settings.json in the player's data folder, or the file DOZELINE_SETTINGS names) and from
// the environment, where DOZELINE_ followed by the key in capitals overrides the file
// (analytics_password -> DOZELINE_ANALYTICS_PASSWORD).
//
// Values are never logged: several are credentials. A problem is reported by key and file only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ApplicationNamespace {

class GameSettings {
public:
    // Reads an environment variable; nullptr when it is not set.
    using EnvironmentReader = std::function<const char*(const char* name)>;

    static constexpr std::string_view kFileName = "settings.json";
    static constexpr std::string_view kFileVariable = "DOZELINE_SETTINGS";

    GameSettings() = default;

    // The file named by DOZELINE_SETTINGS, else settings.json in dataFolder; a missing file is no error
    // (every setting keeps its default), a broken one is logged and ignored. Then the environment.
    static GameSettings Load(const std::string& dataFolder, const EnvironmentReader& environment);
    // From the process environment.
    static GameSettings Load(const std::string& dataFolder);
    // From the text of a settings file only (tests, tools); `origin` names it in log lines.
    static GameSettings FromJson(std::string_view json, std::string_view origin);

    // The text of a key: a file's string, number or true/false written as text; absent when not set
    // or set to an empty text.
    std::optional<std::string> Text(std::string_view key) const;
    // "true"/"false" (also 1/0, yes/no); anything else is logged by key and gives the fallback.
    bool Flag(std::string_view key, bool fallback) const;
    // A finite number; anything else is logged by key and gives the fallback.
    double Number(std::string_view key, double fallback) const;

    void Set(std::string_view key, std::string value);

private:
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace ApplicationNamespace
