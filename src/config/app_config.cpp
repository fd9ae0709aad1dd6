/*
 * Holds the environment the game runs with, starting from built-in values and replacing them only
 * when the asset text loads and parses completely. The default constructor fetches the text and
 * hands it to the other one, which does all the deciding. The developer identifier is separate: it
 * is shared by the whole process, not by instance.
 */
#include "config/app_config.h"

#include <fmt/format.h>

#include "engine/core/text_resources.h"
#include "framework/log.h"

namespace ApplicationNamespace {
namespace {

using Corvane::Libraries::Logging::LogLevel;

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
std::string& DeveloperIdentifierSlot() {
    static std::string value;
    return value;
}

// Only logs. The constructor has already put the built-in values in _environment, so its early
// returns need no further step.
void UseBuiltIn(std::string_view reason) {
    const EnvironmentManagerDefinition builtIn = AppConfig::BuiltInEnvironment();
    Corvane::Common::Log::Error(
        fmt::format("The environment asset '{}' {}; the built-in environment '{}' is used "
                    "(logging level {}, client version {}).",
                    AppConfig::kEnvironmentAsset, reason, builtIn.CurrentEnv.Name,
                    static_cast<int>(builtIn.CurrentEnv.Logging), builtIn.ClientVersion),
        "AppConfig");
}

}  // namespace

AppConfig::AppConfig() : AppConfig(Engine::TextResources::Load(kEnvironmentAsset)) {}

AppConfig::AppConfig(const std::optional<std::string>& assetText) : _environment(BuiltInEnvironment()) {
    if (!assetText) {
        UseBuiltIn(fmt::format("is missing or cannot be opened (looked for under {})",
                               Engine::TextResources::Root()));
        return;
    }
    std::string error;
    std::optional<EnvironmentManagerDefinition> loaded =
        EnvironmentManagerDefinition::Parse(*assetText, error);
    if (!loaded) {
        UseBuiltIn(fmt::format("cannot be read ({})", error));
        return;
    }
    _environment = std::move(*loaded);
    _loadedFromAsset = true;
}

const std::string& AppConfig::DeveloperIdentifier() {
    return DeveloperIdentifierSlot();
}

void AppConfig::SetDeveloperIdentifier(std::string value) {
    DeveloperIdentifierSlot() = std::move(value);
}

EnvironmentManagerDefinition AppConfig::BuiltInEnvironment() {
    EnvironmentManagerDefinition builtIn;
    builtIn.Name = "Environment";
    builtIn.CurrentEnv = {"Production", "com.dozeline.game", "Dozeline", LogLevel::Warning};
    builtIn.ClientVersion = "0.0.0";
    return builtIn;
}

}  // namespace ApplicationNamespace
