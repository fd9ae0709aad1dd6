/*
 * Runs the log file writer on a real folder and compares the whole of log.txt byte for byte.
 * Messages go through Log, or straight to OnLogMessageReceived where a stack text is needed.
 * Several tests keep the writer in an inner block, so it has been destroyed before Contents reads
 * the file back.
 */
#include "framework/file_writer.h"

#include <unistd.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/paths.h"
#include "framework/log.h"
#include "quiet_logger.h"

using Corvane::Common::Log;
using Corvane::Libraries::Logging::LogLevel;
using Engine::Logger;
using Engine::LogType;

namespace {

// A fresh folder per test, plain messages without stack text, and a quiet console.
class FileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep runs that share the temporary folder apart; remove_all
        // then clears what an earlier run with the same id may have left.
        folder =
            (std::filesystem::temp_directory_path() / fmt::format("dozeline-fw-{}-{}", ::getpid(), info->name())).string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Contents() const {
        // Binary mode keeps the newlines as written, since the tests count them.
        std::ifstream file(folder + "/log.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string folder;

private:
    QuietLogger _quiet;
};

}  // namespace

TEST_F(FileWriter, WritesEachMessageAsTagDescriptionStackAndAnEmptyLine) {
    {
        // The full name is needed because the fixture is called FileWriter too.
        Corvane::Libraries::Logging::FileWriter writer(LogLevel::Warning, folder);
        Log::Warning("hello", "Audio");
        Log::Debug("below the level");
        Log::Error("plain");
        // The quiet logger turns stack texts off, so one is passed in by hand. Its first two
        // lines, the logger frame and Log, are cut and Game.Buy stays.
        writer.OnLogMessageReceived("traced", std::string(Logger::kLoggerFrame) + "\nLog\nGame.Buy",
                                    LogType::Warning);
    }
    EXPECT_EQ(Contents(), "[Audio] hello\n\n\n[] plain\n\n\n[] traced\nGame.Buy\n\n");
}

TEST_F(FileWriter, AppendsToTheLogOfAnEarlierRun) {
    {
        Corvane::Libraries::Logging::FileWriter first(LogLevel::Debug, folder);
        Log::Debug("first run");
    }
    {
        Corvane::Libraries::Logging::FileWriter second(LogLevel::Debug, folder);
        Log::Debug("second run");
    }
    EXPECT_EQ(Contents(), "[] first run\n\n\n[] second run\n\n\n");
}

TEST_F(FileWriter, WritesNothingOnceDisposed) {
    Corvane::Libraries::Logging::FileWriter writer(LogLevel::Debug, folder);
    Log::Debug("kept");
    writer.Dispose();
    Log::Debug("after");
    // The writer is still alive here, so Dispose itself must have brought the text to the file.
    EXPECT_EQ(Contents(), "[] kept\n\n\n");
}

TEST_F(FileWriter, UsesThePlayersDataFolderByDefault) {
    Engine::Paths::SetPersistentDataPath(folder);
    {
        Corvane::Libraries::Logging::FileWriter writer(LogLevel::Debug);
        EXPECT_EQ(writer.Path(), folder + "/log.txt");
        Log::Debug("in the data folder");
    }
    // The path is shared by the whole process and must not go on naming a folder that TearDown
    // deletes.
    Engine::Paths::SetPersistentDataPath("");
    EXPECT_EQ(Contents(), "[] in the data folder\n\n\n");
}

TEST_F(FileWriter, FileThatCannotBeOpenedFails) {
    EXPECT_THROW(Corvane::Libraries::Logging::FileWriter(LogLevel::Debug, folder + "/missing/folder"),
                 std::system_error);
    Log::Debug("nobody listens");  // the failed writer left no subscription behind
}

TEST_F(FileWriter, MessagesFromManyThreadsNeverInterleave) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 250;
    // Long lines, so an unguarded writer would split them.
    const auto message = [](int thread, int index) {
        return fmt::format("{}:{}:{}", thread, index, std::string(300, static_cast<char>('a' + thread)));
    };
    {
        Corvane::Libraries::Logging::FileWriter writer(LogLevel::Debug, folder);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kMessages; ++i) {
                    Log::Debug(message(t, i), fmt::format("T{}", t));
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }

    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kMessages; ++i) {
            expected.insert(fmt::format("[T{}] {}", t, message(t, i)));
        }
    }
    // A multiset keeps a message written twice as two entries, which a set would hide; 8 threads
    // with 250 messages each must give exactly 2000.
    std::multiset<std::string> written;
    const std::string text = Contents();
    // With no stack text a message ends in three newlines: one after the description, two after
    // the empty stack.
    const std::string terminator = "\n\n\n";
    std::size_t start = 0;
    for (std::size_t end = text.find(terminator); end != std::string::npos;
         end = text.find(terminator, start)) {
        written.insert(text.substr(start, end - start));
        start = end + terminator.size();
    }
    EXPECT_EQ(start, text.size()) << "text after the last message";
    EXPECT_EQ(written.size(), expected.size());
    // Both containers iterate in sorted order, so the order in which the threads got to write does
    // not matter.
    EXPECT_TRUE(std::equal(written.begin(), written.end(), expected.begin(), expected.end()))
        << "a message was split, merged or lost";
}
