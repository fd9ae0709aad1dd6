/*
 * Stands in for a network by logging each call; the ready flag is set before the callback runs, so
 * code inside it sees IsInitialized() true.
 */
#include "kits/logging_social_kit.h"

#include "engine/core/logger.h"

namespace Kits {

void LoggingSocialKit::Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChange) {
    Engine::Logger::Write(Engine::LogType::Log, "[SocialKit] Init");
    _initialized = true;
    if (onInitComplete) {
        onInitComplete();
    }
}

void LoggingSocialKit::ActivateApp() {
    Engine::Logger::Write(Engine::LogType::Log, "[SocialKit] ActivateApp");
}

}  // namespace Kits
