// The debug console's window: the log with its kind filter, search and copy button, and a command line
// for the developer actions. Hears the engine log from its making on, so opening it shows what came
// before.
#pragma once

#include <array>
#include <vector>

#include "tools/dev/console_log.h"

namespace Game::Tools {

class DebugConsoleWindow {
public:
    // Runs the named action; the developer tools hand in their sheet component's Run.
    explicit DebugConsoleWindow(ConsoleLog::ActionRunner run);
    ~DebugConsoleWindow();
    DebugConsoleWindow(const DebugConsoleWindow&) = delete;
    DebugConsoleWindow& operator=(const DebugConsoleWindow&) = delete;

    // Inside an ImGui frame. open: cleared when the window's close box is pressed.
    void Draw(bool& open);

    ConsoleLog& Log() { return _log; }
    // The commands "help" lists: every cheat action and DownloadSheets.
    static const std::vector<ConsoleLog::Command>& Commands();

private:
    ConsoleLog _log;
    ConsoleLog::ActionRunner _run;
    int _callback = 0;
    bool _errors = true;
    bool _warnings = true;
    bool _logs = true;
    std::array<char, 128> _search{};
    std::array<char, 256> _input{};
    bool _scrollToBottom = true;
};

}  // namespace Game::Tools
