// Records what the engine logger receives while it lives, and keeps the console quiet meanwhile,
// unless DOZELINE_TEST_LOG_TO_CONSOLE is set (scripts/check-credentials.sh reads a whole run's log).
// Messages may arrive from any thread.
#pragma once

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/logger.h"

class CapturedLog {
public:
    struct Line {
        Engine::LogType Type;
        std::string Text;
    };

    CapturedLog() {
        // Only the variable's presence counts: set to "0" or to nothing, it still keeps the
        // console on.
        Engine::Logger::SetConsoleEnabled(std::getenv("DOZELINE_TEST_LOG_TO_CONSOLE") != nullptr);
        _id = Engine::Logger::AddMessageCallback(
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                std::lock_guard lock(_mutex);
                _lines.push_back({type, text});
            });
    }
    ~CapturedLog() {
        // The callback holds `this`, so it must be gone before the lines and the mutex are
        // destroyed. The console is then switched on whatever its state was before.
        Engine::Logger::RemoveMessageCallback(_id);
        Engine::Logger::SetConsoleEnabled(true);
    }
    // A copy would hold the same callback id and remove it a second time, while the callback went
    // on filling the first object.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // Hands out a copy, so a test can walk it while other threads go on logging.
    std::vector<Line> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }

    std::vector<std::string> Of(Engine::LogType type) const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> texts;
        for (const Line& line : _lines) {
            if (line.Type == type) {
                texts.push_back(line.Text);
            }
        }
        return texts;
    }
    std::vector<std::string> Warnings() const { return Of(Engine::LogType::Warning); }
    std::vector<std::string> Errors() const { return Of(Engine::LogType::Error); }
    std::vector<std::string> Debugs() const { return Of(Engine::LogType::Log); }

    // The callback stays registered, so later messages are still recorded.
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    int _id = 0;
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};
