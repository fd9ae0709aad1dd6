/*
 * Applies process-wide engine settings at start-up and keeps a pointer to the game model context.
 * Init() depends on its owner: the configuration must already be created and the game model
 * context already added.
 */
#include "app/flow/main_context.h"

#include <stdexcept>

#include "app/flow/dozeline.h"
#include "config/app_config.h"
#include "engine/core/logger.h"
#include "engine/input/screen.h"
#include "framework/log.h"
#include "framework/log_level.h"
#include "model/game_model_context.h"

namespace KR7Application::Networking {

using Corvane::Libraries::Logging::LogLevel;

void MainContext::Init() {
    const ApplicationNamespace::Dozeline* application = CommonApplication();
    if (application == nullptr) {
        throw std::logic_error("MainContext: the owning application is not a Dozeline");
    }
    const LogLevel logging = application->AppConfig().GetCurrentEnv().Logging;
    // The comparison is strict, so a level of exactly Error still gives None. Only the Log type is
    // changed here; other message types keep their modes.
    Engine::Logger::SetStackTraceMode(Engine::LogType::Log, logging > LogLevel::Error
                                                                ? Engine::StackTraceMode::ScriptOnly
                                                                : Engine::StackTraceMode::None);
    Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);
    _gameModelContext = &_commonApplication->GetContext<Game::Model::GameModelContext>();
}

void MainContext::Finish() {
    Corvane::Common::Log::Debug("Finished!");
}

}  // namespace KR7Application::Networking
