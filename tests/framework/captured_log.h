// Records what the engine logger receives while it lives, and keeps the console quiet meanwhile.
#pragma once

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
        Engine::Logger::SetConsoleEnabled(false);
        // The callback captures this, which is why copying is deleted. Its id is kept because the
        // destructor needs it to unregister.
        _id = Engine::Logger::AddMessageCallback(
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                std::lock_guard lock(_mutex);
                _lines.push_back({type, text});
            });
    }
    ~CapturedLog() {
        // Unregistering comes first, while the mutex and the lines that the callback uses still
        // exist.
        Engine::Logger::RemoveMessageCallback(_id);
        Engine::Logger::SetConsoleEnabled(true);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // Returns a copy taken under the lock, so a caller can loop over it while the logger goes on
    // adding lines.
    std::vector<Line> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }

private:
    int _id = 0;
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};
