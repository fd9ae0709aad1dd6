#include "tools/dev/console_log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tools/dev/debug_console_window.h"
#include "tools/sheets/cheat_actions.h"

namespace Game::Tools {
namespace {

std::vector<std::string> Shown(const ConsoleLog& log, const ConsoleLog::Filter& filter) {
    std::vector<std::string> lines;
    log.ForEachVisible(filter, [&lines](const ConsoleLog::Line& line) { lines.push_back(line.Text); });
    return lines;
}

TEST(ConsoleLog, TheKindFilterAndTheSearchChooseTheLinesShown) {
    ConsoleLog log;
    log.Add(ConsoleLog::KindOf(Engine::LogType::Error), "Definition file wagons failed");
    log.Add(ConsoleLog::KindOf(Engine::LogType::Exception), "boom");
    log.Add(ConsoleLog::KindOf(Engine::LogType::Warning), "No playlist holds a clip");
    log.Add(ConsoleLog::KindOf(Engine::LogType::Log), "TrainData saved!");
    log.Add(ConsoleLog::Kind::Command, "> help");
    struct Case {
        const char* what;
        ConsoleLog::Filter filter;
        std::vector<std::string> shown;
    };
    // The filter's values are errors, warnings, logs and the search text; an empty filter shows
    // everything. "> help" stays when its neighbours' kinds are switched off, because no switch
    // covers commands, but the search still drops it.
    const std::vector<Case> cases = {
        {"everything", {}, {"Definition file wagons failed", "boom", "No playlist holds a clip", "TrainData saved!", "> help"}},
        {"errors only (exceptions count as errors)", {true, false, false, ""},
         {"Definition file wagons failed", "boom", "> help"}},
        {"warnings and logs", {false, true, true, ""}, {"No playlist holds a clip", "TrainData saved!", "> help"}},
        {"a search in any case", {true, true, true, "SAVED"}, {"TrainData saved!"}},
        {"a search that nothing holds", {true, true, true, "locomotive"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(log, c.filter), c.shown) << c.what;
    }
    EXPECT_EQ(log.VisibleText({false, false, true, "data"}), "TrainData saved!\n");
}

TEST(ConsoleLog, TheRingKeepsTheNewestLines) {
    ConsoleLog log;
    // Numbers 0 to kCapacity + 4 go in, so the five oldest, 0 to 4, must fall out and "5" becomes
    // the first line.
    for (std::size_t i = 0; i < ConsoleLog::kCapacity + 5; ++i) {
        log.Add(ConsoleLog::Kind::Log, std::to_string(i));
    }
    EXPECT_EQ(log.Size(), ConsoleLog::kCapacity);
    const std::vector<std::string> lines = Shown(log, {});
    EXPECT_EQ(lines.front(), "5");
    EXPECT_EQ(lines.back(), std::to_string(ConsoleLog::kCapacity + 4));
}

TEST(ConsoleLog, TheCommandLineRunsActionsByNameAndHelpListsThemAll) {
    const std::vector<ConsoleLog::Command>& commands = DebugConsoleWindow::Commands();
    ASSERT_EQ(commands.size(), CheatActions().size() + 1);
    std::vector<std::string> ran;
    // Records the name it is handed, which is the table's spelling: typing "addmaterials" must
    // arrive as "AddMaterials". Returning false makes Execute add the "could not run" line after
    // the echo.
    const auto run = [&ran](std::string_view name) {
        ran.emplace_back(name);
        return name != "LevelUp";  // as if no game were running for this one
    };
    struct Case {
        const char* line;
        std::vector<std::string> ran;
        std::string lastLine;
    };
    // The echo is trimmed but keeps the typed case. An unknown name never reaches run, and a blank
    // line adds nothing, which the empty lastLine stands for.
    const std::vector<Case> cases = {
        {"  addmaterials ", {"AddMaterials"}, "> addmaterials"},
        {"DownloadSheets", {"DownloadSheets"}, "> DownloadSheets"},
        {"LevelUp", {"LevelUp"}, "LevelUp could not run (is a game running?)"},
        {"fly", {}, "Unknown command \"fly\"; help lists the commands"},
        {"   ", {}, ""},
    };
    for (const Case& c : cases) {
        ConsoleLog log;
        ran.clear();
        log.Execute(c.line, commands, run);
        EXPECT_EQ(ran, c.ran) << c.line;
        const std::vector<std::string> lines = Shown(log, {});
        EXPECT_EQ(lines.empty() ? std::string() : lines.back(), c.lastLine) << c.line;
    }

    ConsoleLog log;
    log.Execute("HELP", commands, run);
    const std::vector<std::string> lines = Shown(log, {});
    ASSERT_EQ(lines.size(), commands.size() + 1);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(lines[i + 1].find("  " + commands[i].Name + ": "), 0u) << lines[i + 1];
    }
    // Help is answered without calling run. This relies on the last case above leaving ran empty,
    // as it isn't cleared again here.
    EXPECT_TRUE(ran.empty());
}

TEST(DebugConsoleWindow, HearsTheEngineLogFromAnyThreadUntilItGoes) {
    // Held by pointer so that it can be destroyed halfway through the test.
    auto window = std::make_unique<DebugConsoleWindow>(nullptr);
    Engine::Logger::SetConsoleEnabled(false);
    std::thread worker([] { Engine::Logger::Write(Engine::LogType::Warning, "from a worker"); });
    // Joining first guarantees that the worker's message has been written before the log is read.
    worker.join();
    Engine::Logger::Write(Engine::LogType::Error, "from the main thread");
    // The reference points into the window, so it must not be used after the reset below.
    ConsoleLog& log = window->Log();
    EXPECT_EQ(Shown(log, {false, true, false, ""}), std::vector<std::string>{"from a worker"});
    EXPECT_EQ(Shown(log, {true, false, false, "main"}), std::vector<std::string>{"from the main thread"});
    window.reset();
    // Nothing reaches a window that is gone (a dangling callback would crash here).
    Engine::Logger::Write(Engine::LogType::Log, "after");
    // The switch is static and outlives this test, so it is turned back on for the tests that
    // follow.
    Engine::Logger::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace Game::Tools
