/*
 * Tests what log writers share: the level filter, the nolog prefix, splitting off the tag, cutting
 * the logger's stack frames, and disposal under load. Messages either go straight into
 * OnLogMessageReceived or travel from Log through the engine logger, and a RecordingWriter shows
 * what came out at the sink. CapturedLog shows the same message on the engine's side.
 */
#include "framework/writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/captured_log.h"
#include "framework/log.h"
#include "quiet_logger.h"
#include "recording_writer.h"

using Corvane::Common::Log;
using Corvane::Libraries::Logging::LogLevel;
using Engine::Logger;
using Engine::LogType;

namespace {

const std::string kFrame(Logger::kLoggerFrame);

// Shares its name with the class under test, which the tests therefore spell out in full.
class Writer : public ::testing::Test {
private:
    QuietLogger _quiet;
};

std::vector<LogType> KindsReceived(const RecordingWriter& writer) {
    std::vector<LogType> kinds;
    for (const auto& message : writer.Messages()) {
        kinds.push_back(message.type);
    }
    return kinds;
}

}  // namespace

TEST_F(Writer, LevelPassesTheKindsUpToItsRank) {
    // Runs from the most severe kind to the least, so the list a level passes is the front part of
    // this one: Warning passes the first four and stops Log.
    const std::vector<LogType> all = {LogType::Exception, LogType::Assert, LogType::Error, LogType::Warning,
                                      LogType::Log};
    const struct {
        LogLevel level;
        std::vector<LogType> passed;
    } cases[] = {
        {LogLevel::None, {}},
        {LogLevel::Fatal, {LogType::Exception, LogType::Assert}},
        {LogLevel::Error, {LogType::Exception, LogType::Assert, LogType::Error}},
        {LogLevel::Warning, {LogType::Exception, LogType::Assert, LogType::Error, LogType::Warning}},
        {LogLevel::Debug, all},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.level));
        RecordingWriter writer(test.level);
        for (const LogType kind : all) {
            writer.OnLogMessageReceived("m", "", kind);
        }
        EXPECT_EQ(KindsReceived(writer), test.passed);
    }
}

TEST_F(Writer, TaggedWarningArrivesSplitWhenTheLevelAllowsIt) {
    CapturedLog engine;
    RecordingWriter atWarning(LogLevel::Warning);
    RecordingWriter atError(LogLevel::Error);
    Log::Warning("x", "Audio");

    // The engine gets tag and text joined as one line; the writer takes them apart again.
    ASSERT_EQ(engine.Lines().size(), 1u);
    EXPECT_EQ(engine.Lines()[0].Text, "[Audio] x");
    const auto messages = atWarning.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].tag, "Audio");
    EXPECT_EQ(messages[0].description, "x");
    EXPECT_EQ(messages[0].type, LogType::Warning);
    EXPECT_TRUE(atError.Messages().empty());
}

TEST_F(Writer, NologAndEmptyMessagesNeverReachASink) {
    const struct {
        const char* condition;
        bool reachesSink;
    } cases[] = {
        {"nolog secret", false}, {"nologging", false},    {"", false},
        {"say nolog", true},     {"[Tag] nolog x", true},  // the prefix is looked for before the tag is split
                                                           // off
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.condition);
        RecordingWriter writer(LogLevel::Debug);
        writer.OnLogMessageReceived(test.condition, "", LogType::Error);
        EXPECT_EQ(writer.Messages().size(), test.reachesSink ? 1u : 0u);
    }

    // The prefix holds a message back from the writer only: the engine logger still gets the line.
    CapturedLog engine;
    RecordingWriter writer(LogLevel::Debug);
    Log::Error("nolog secret");
    ASSERT_EQ(engine.Lines().size(), 1u);
    EXPECT_EQ(engine.Lines()[0].Text, "nolog secret");
    EXPECT_TRUE(writer.Messages().empty());
}

TEST_F(Writer, SplitConditionTakesTheTagOnlyFromALeadingBracketPair) {
    // A tag needs an opening bracket as the first character, at least one character inside, then a
    // closing bracket with a space and some text after it. The first such closing ends the tag, so
    // a later [b] stays in the description, and of two opening brackets the inner one counts:
    // "[[Tag] y" gives Tag.
    const struct {
        const char* condition;
        const char* tag;
        const char* description;
    } cases[] = {
        {"[Payments] bought", "Payments", "bought"},
        {"[Payments] a [b] c", "Payments", "a [b] c"},
        {"[Payments] [b] c", "Payments", "[b] c"},
        {"[[Tag] y", "Tag", "y"},
        {"plain", "", "plain"},
        {"x [Tag] y", "", "x [Tag] y"},
        {"[] x", "", "[] x"},
        {"[Tag]x", "", "[Tag]x"},
        {"[Tag] ", "", "[Tag] "},
        {"[", "", "["},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.condition);
        // Starts filled so that a case without a tag proves the old value is cleared.
        std::string tag = "stale";
        std::string description;
        Corvane::Libraries::Logging::Writer::SplitCondition(test.condition, tag, description);
        EXPECT_EQ(tag, test.tag);
        EXPECT_EQ(description, test.description);
    }
}

TEST_F(Writer, CutLoggerStackDropsTheTwoLoggingFrames) {
    // Two lines go only when the first is the logger frame and a third line exists; a shorter
    // stack stays whole.
    const struct {
        const char* name;
        std::string stack;
        std::string expected;
    } cases[] = {
        {"empty", "", ""},
        {"not from the engine logger", "Game.Update\nmain\nstart\n", "Game.Update\nmain\nstart\n"},
        {"two lines stay", kFrame + "\nLog.Debug", kFrame + "\nLog.Debug"},
        {"frame and an empty line stay", kFrame + "\n", kFrame + "\n"},
        {"three lines", kFrame + "\nLog.Debug\nGame.Update", "Game.Update"},
        {"trailing newline kept", kFrame + "\nLog.Debug\nGame.Update\nmain\n", "Game.Update\nmain\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Corvane::Libraries::Logging::Writer::CutLoggerStack(test.stack), test.expected);
    }
}

TEST_F(Writer, StackOfALoggedMessageArrivesWithoutTheLoggerFrame) {
    // The fixture switched stack texts off, so this kind needs its own back; the fixture's quiet
    // logger restores the mode afterwards.
    Logger::SetStackTraceMode(LogType::Warning, Engine::StackTraceMode::ScriptOnly);
    RecordingWriter writer(LogLevel::Debug);
    Log::Warning("with stack");
    const auto messages = writer.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].stacktrace.starts_with(kFrame)) << messages[0].stacktrace;
}

namespace {

// A sink that logs from inside itself.
class EchoingWriter : public RecordingWriter {
public:
    EchoingWriter() : RecordingWriter(LogLevel::Debug) {}

protected:
    void WriteLogMessage(const std::string& tag, const std::string& description,
                         const std::string& stacktrace, LogType type) override {
        // Recorded before the echo is logged, and the recorder's mutex is free again by then. An
        // echo that came back would thus show up as a second message instead of locking up on that
        // mutex.
        RecordingWriter::WriteLogMessage(tag, description, stacktrace, type);
        Log::Debug("echo of " + description);
    }
};

}  // namespace

TEST_F(Writer, SinkThatLogsDoesNotFeedItself) {
    EchoingWriter writer;
    Log::Debug("x");
    const auto messages = writer.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].description, "x");
}

namespace {

// Counts sink work seen after OnDispose has run: must stay zero.
class WatchedWriter : public Corvane::Libraries::Logging::Writer {
public:
    WatchedWriter(std::atomic<int>& late, std::atomic<int>& disposals)
        : Writer(LogLevel::Debug), _late(late), _disposals(disposals) {
        StartReceiving();
    }
    // Disposed in this destructor, because from the base one the OnDispose override could no
    // longer be reached.
    ~WatchedWriter() override { Dispose(); }

protected:
    // Takes its time, so a Dispose that does not wait would run OnDispose under a message.
    void WriteLogMessage(const std::string&, const std::string&, const std::string&, LogType) override {
        // Catches a message that starts after disposal; the check after the sleep catches a
        // disposal that overtook this message.
        if (_disposed.load()) {
            ++_late;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (_disposed.load()) {
            ++_late;
        }
    }
    void OnDispose() override {
        _disposed.store(true);
        ++_disposals;
    }

private:
    std::atomic<bool> _disposed{false};
    // The counters belong to the test, so they can be read after the writer is destroyed.
    std::atomic<int>& _late;
    std::atomic<int>& _disposals;
};

}  // namespace

TEST_F(Writer, DisposeWaitsForMessagesBeingWrittenAndStopsTheRest) {
    std::atomic<int> late{0};
    std::atomic<int> disposals{0};
    auto writer = std::make_unique<WatchedWriter>(late, disposals);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                Log::Debug("busy");
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writer->Dispose();
    writer->Dispose();
    // The threads go on logging while the writer is disposed but still alive; a message let
    // through now would raise late.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The destructor disposes a third time, still under load, and OnDispose must have run just
    // once.
    writer.reset();
    stop.store(true);
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(late.load(), 0);
    EXPECT_EQ(disposals.load(), 1);
}
