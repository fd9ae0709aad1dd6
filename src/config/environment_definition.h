// One environment the game can be built for: its application identifier, product name and how much
// the logs let through.
#pragma once

#include <string>

#include "framework/log_level.h"

namespace ApplicationNamespace {

struct EnvironmentDefinition {
    // The environment's name ("Production"), which CompareCurrentEnvName matches.
    std::string Name;
    std::string ApplicationIdentifier;
    std::string ProductName;
    Corvane::Libraries::Logging::LogLevel Logging = Corvane::Libraries::Logging::LogLevel::Warning;
};

}  // namespace ApplicationNamespace
