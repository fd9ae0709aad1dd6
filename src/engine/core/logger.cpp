/*
 * Prints each message to standard error unless that is switched off, then passes it to the
 * registered callbacks. Write takes a snapshot of the callback list and holds no lock while
 * calling them, so a callback may run on several threads at once. Adding or removing one replaces
 * the list instead of editing it, which leaves snapshots in use intact. The console switch and
 * stack modes are atomics, read without a lock.
 */
#include "engine/core/logger.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace Engine {
namespace {

struct CallbackEntry {
    int id;
    Logger::MessageCallback callback;
};
using CallbackList = std::vector<CallbackEntry>;

// Writers replace the whole list; readers take a snapshot, so a callback that logs or unsubscribes
// never deadlocks and never sees a list change under it.
std::mutex gCallbackMutex;
std::shared_ptr<const CallbackList> gCallbacks = std::make_shared<CallbackList>();
int gNextCallbackId = 1;

// Indexed by the value of LogType, so the order must match: Log, at 3, is the one kind with no
// stack text by default.
std::atomic<int> gStackModes[5] = {2, 2, 2, 0, 2};
std::atomic<bool> gConsoleEnabled{true};
std::mutex gConsoleMutex;

std::string BuildStackTrace(StackTraceMode mode) {
    std::string text(Logger::kLoggerFrame);
    text += '\n';
#if defined(__GLIBC__)
    void* frames[32];
    const int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    if (symbols != nullptr) {
        // Frame 0 is this function and frame 1 Logger::Write, which the first line already names.
        for (int i = 2; i < count; ++i) {
            text += symbols[i];
            text += '\n';
        }
        // backtrace_symbols returns one allocated block that holds the strings too, so a single
        // free releases them all.
        std::free(symbols);
    }
#endif
    (void)mode;
    return text;
}

std::shared_ptr<const CallbackList> Snapshot() {
    std::lock_guard lock(gCallbackMutex);
    return gCallbacks;
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Logger::Write(LogType type, std::string_view message) {
    if (gConsoleEnabled.load(std::memory_order_relaxed)) {
        std::lock_guard lock(gConsoleMutex);
        // A string_view need not end in a null character, hence the explicit length.
        std::fprintf(stderr, "%s: %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
    }
    // A callback removed after this point can still receive this message, so whatever it uses must
    // outlive the call.
    const auto callbacks = Snapshot();
    // Leaves before the costly stack walk when nobody listens.
    if (callbacks->empty()) {
        return;
    }
    const StackTraceMode mode = GetStackTraceMode(type);
    const std::string stackTrace = mode == StackTraceMode::None ? std::string() : BuildStackTrace(mode);
    const std::string condition(message);
    for (const auto& entry : *callbacks) {
        entry.callback(condition, stackTrace, type);
    }
}

int Logger::AddMessageCallback(MessageCallback callback) {
    // The lock covers the copy and the swap together; otherwise two simultaneous adds could lose
    // an entry.
    std::lock_guard lock(gCallbackMutex);
    auto next = std::make_shared<CallbackList>(*gCallbacks);
    const int id = gNextCallbackId++;
    next->push_back({id, std::move(callback)});
    gCallbacks = std::move(next);
    return id;
}

// An unknown id is no error: the new list then equals the old one.
void Logger::RemoveMessageCallback(int id) {
    std::lock_guard lock(gCallbackMutex);
    auto next = std::make_shared<CallbackList>();
    for (const auto& entry : *gCallbacks) {
        if (entry.id != id) {
            next->push_back(entry);
        }
    }
    gCallbacks = std::move(next);
}

void Logger::SetStackTraceMode(LogType type, StackTraceMode mode) {
    gStackModes[static_cast<int>(type)].store(static_cast<int>(mode));
}

StackTraceMode Logger::GetStackTraceMode(LogType type) {
    return static_cast<StackTraceMode>(gStackModes[static_cast<int>(type)].load());
}

void Logger::SetConsoleEnabled(bool enabled) { gConsoleEnabled.store(enabled); }

bool Logger::ConsoleEnabled() { return gConsoleEnabled.load(); }

}  // namespace Engine
