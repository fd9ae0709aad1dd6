// The engine's logger: every message of the game and the engine ends here. It writes to standard
// error and hands each message to the registered callbacks, on the thread that logged it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// How much stack text accompanies a message of one kind.
enum class StackTraceMode { None = 0, ScriptOnly = 1, Full = 2 };

class Logger {
public:
    // condition: the message text; stackTrace: empty unless the kind's mode asks for one.
    using MessageCallback =
        std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    // The first line of every stack text the logger produces: its own frame.
    static constexpr std::string_view kLoggerFrame = "Engine.Logger:Write";

    static void Write(LogType type, std::string_view message);

    // Callbacks may be added or removed from any thread, also from inside a callback.
    static int AddMessageCallback(MessageCallback callback);
    static void RemoveMessageCallback(int id);

    static void SetStackTraceMode(LogType type, StackTraceMode mode);
    static StackTraceMode GetStackTraceMode(LogType type);

    // Standard error output; tests that check messages through a callback may silence it.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

const char* ToString(LogType type);

}  // namespace Engine
