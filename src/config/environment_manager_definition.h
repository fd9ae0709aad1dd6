// The environment asset: the environment this build runs in, the ones to try after it, and the
// client's version. Shipped as the JSON resource "Configs/Environment".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/environment_definition.h"

namespace ApplicationNamespace {

struct EnvironmentManagerDefinition {
    // The asset's own name; nothing reads it.
    std::string Name;
    EnvironmentDefinition CurrentEnv;
    std::vector<EnvironmentDefinition> FallbackEnvironmentOrder;
    std::string ClientVersion;

    // Reads the asset's JSON text:
    //   {"Name": "...", "CurrentEnv": {...}, "FallbackEnvironmentOrder": [{...}, ...], "ClientVersion":
    //   "..."}
    // where each environment is {"Name", "ApplicationIdentifier", "ProductName": texts, "Logging": 0..4}.
    // "Name" and "FallbackEnvironmentOrder" may be left out; everything else must be there with its
    // type. Nothing, with `error` saying what and where, for text that does not fit.
    static std::optional<EnvironmentManagerDefinition> Parse(std::string_view json, std::string& error);
};

}  // namespace ApplicationNamespace
