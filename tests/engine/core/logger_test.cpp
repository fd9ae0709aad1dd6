/*
 * Registers callbacks with the logger and checks what reaches them: messages written by several
 * threads at once, and the stack text under two trace modes. Console output is off during each
 * test and switched on again afterwards. The callbacks capture local variables by reference, so
 * they are removed before the test returns.
 */
#include "engine/core/logger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Engine::Logger;
using Engine::LogType;

TEST(Logger, CallbacksReceiveEveryKindFromAnyThread) {
    Logger::SetConsoleEnabled(false);
    // Atomic, because the callback may run on several of the writing threads at once.
    std::atomic<int> count{0};
    std::atomic<int> errors{0};
    const int id = Logger::AddMessageCallback([&](const std::string& condition, const std::string&, LogType type) {
        ++count;
        if (type == LogType::Error) {
            ++errors;
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                // Even values of i write errors, 50 per thread, so four threads give 400 messages
                // with 200 errors.
                Logger::Write(i % 2 == 0 ? LogType::Error : LogType::Log, "x");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    Logger::RemoveMessageCallback(id);
    Logger::Write(LogType::Log, "after");
    Logger::SetConsoleEnabled(true);
    EXPECT_EQ(count.load(), 400);
    EXPECT_EQ(errors.load(), 200);
}

TEST(Logger, StackTextStartsWithTheLoggerFrameUnlessTurnedOff) {
    Logger::SetConsoleEnabled(false);
    std::string stack;
    const int id = Logger::AddMessageCallback(
        [&](const std::string&, const std::string& trace, LogType) { stack = trace; });
    Logger::SetStackTraceMode(LogType::Log, Engine::StackTraceMode::ScriptOnly);
    Logger::Write(LogType::Log, "a");
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(stack.rfind(std::string(Logger::kLoggerFrame) + "\n", 0), 0u);
    Logger::SetStackTraceMode(LogType::Log, Engine::StackTraceMode::None);
    Logger::Write(LogType::Log, "b");
    EXPECT_TRUE(stack.empty());
    Logger::RemoveMessageCallback(id);
    Logger::SetConsoleEnabled(true);
}
