// A log writer that keeps what reaches its sink, for tests of the filter.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "framework/writer.h"

// Stores the messages that pass the base writer's filter and hands out copies of them. A mutex
// guards the list, as messages may arrive on one thread while another reads. Receiving starts in
// the constructor body, once the members exist.
class RecordingWriter : public Corvane::Libraries::Logging::Writer {
public:
    struct Message {
        std::string tag;
        std::string description;
        std::string stacktrace;
        Engine::LogType type;
    };

    explicit RecordingWriter(Corvane::Libraries::Logging::LogLevel level) : Writer(level) {
        StartReceiving();
    }
    // Disposed here because _mutex and _messages are gone by the time the base destructor runs.
    ~RecordingWriter() override { Dispose(); }

    std::vector<Message> Messages() const {
        std::lock_guard lock(_mutex);
        return _messages;
    }

protected:
    void WriteLogMessage(const std::string& tag, const std::string& description,
                         const std::string& stacktrace, Engine::LogType type) override {
        std::lock_guard lock(_mutex);
        _messages.push_back({tag, description, stacktrace, type});
    }

private:
    mutable std::mutex _mutex;
    std::vector<Message> _messages;
};
