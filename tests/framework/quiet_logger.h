// While it lives: no console output and no stack text for any kind of message. Puts the engine
// logger's settings back afterwards.
#pragma once

#include <array>

#include "engine/core/logger.h"

class QuietLogger {
public:
    QuietLogger() : _console(Engine::Logger::ConsoleEnabled()) {
        for (int kind = 0; kind < kKinds; ++kind) {
            _modes[kind] = Engine::Logger::GetStackTraceMode(static_cast<Engine::LogType>(kind));
            Engine::Logger::SetStackTraceMode(static_cast<Engine::LogType>(kind),
                                              Engine::StackTraceMode::None);
        }
        Engine::Logger::SetConsoleEnabled(false);
    }
    ~QuietLogger() {
        for (int kind = 0; kind < kKinds; ++kind) {
            Engine::Logger::SetStackTraceMode(static_cast<Engine::LogType>(kind), _modes[kind]);
        }
        Engine::Logger::SetConsoleEnabled(_console);
    }
    QuietLogger(const QuietLogger&) = delete;
    QuietLogger& operator=(const QuietLogger&) = delete;

private:
    static constexpr int kKinds = 5;
    std::array<Engine::StackTraceMode, kKinds> _modes{};
    bool _console;
};
