// A log writer: receives every message the engine logs, on whatever thread logged it, keeps those
// its level allows, splits the "[tag] " off again and hands them to its sink. Messages that begin
// with "nolog" never reach a sink.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/logger.h"
#include "framework/log_level.h"

namespace Corvane::Libraries::Logging {

class Writer {
public:
    // Subscribes to the engine's messages. A sink exists only once the derived constructor has
    // run, so a derived class calls StartReceiving() at the end of its constructor and Dispose() at
    // the start of its destructor: a message from another thread must never reach a half-built or
    // half-destroyed sink.
    explicit Writer(Logging::LogLevel logLevel);
    virtual ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Logging::LogLevel LogLevel() const { return _logLevel.load(); }
    void SetLogLevel(Logging::LogLevel logLevel) { _logLevel.store(logLevel); }

    // Unsubscribes, waits for messages being written on other threads, then runs OnDispose().
    // Later calls do nothing.
    void Dispose();

    // The filter and dispatch of one engine message.
    void OnLogMessageReceived(const std::string& condition, const std::string& stacktrace,
                              Engine::LogType type);

    // Whether the level lets a kind through: kinds rank Exception, Assert, Error, Warning, Log, and
    // a level passes the kinds whose rank is at most its value; None passes nothing.
    bool IsLogTypeAllowed(Engine::LogType type) const;

    // Drops the engine logger's frame and the Log front end's frame from the head of a stack text;
    // any other text, or one of two lines or fewer, is returned unchanged.
    static std::string CutLoggerStack(const std::string& stacktrace);

    // "[Tag] description" gives the tag and the description; anything else (no "] " after the
    // first word, empty brackets, nothing after them) gives an empty tag and the whole text.
    static void SplitCondition(const std::string& condition, std::string& tag, std::string& description);

protected:
    // The sink. May run on several threads at once.
    virtual void WriteLogMessage(const std::string& tag, const std::string& description,
                                 const std::string& stacktrace, Engine::LogType type) = 0;
    virtual void OnDispose() {}

    void StartReceiving();

private:
    struct Link;

    std::atomic<Logging::LogLevel> _logLevel;
    // Shared with the engine logger's callback, which another thread may still be running when the
    // writer goes away; the writer's pointer in it is cleared first.
    std::shared_ptr<Link> _link;
    int _callbackId = 0;
    bool _disposed = false;
};

}  // namespace Corvane::Libraries::Logging
