// What the debug console shows and does, apart from drawing it: the engine log's last lines (heard on
// any thread, kept in a bounded ring), their kind filter and search, and the command line that runs the
// developer actions by name ("help" lists them).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/logger.h"

namespace Game::Tools {

class ConsoleLog {
public:
    // Lines kept; older ones go first.
    static constexpr std::size_t kCapacity = 1000;

    enum class Kind { Error, Warning, Log, Command };
    struct Line {
        Kind LineKind = Kind::Log;
        std::string Text;
    };
    // Runs a developer action by name; false for an unknown name.
    using ActionRunner = std::function<bool(std::string_view name)>;
    struct Command {
        std::string Name;
        std::string Help;
    };

    // Which lines are shown: the kinds switched on, holding `Search` (any case; empty: all). The
    // command line's own lines are always shown.
    struct Filter {
        bool Errors = true;
        bool Warnings = true;
        bool Logs = true;
        std::string_view Search;
        bool Shows(const Line& line) const;
    };

    static Kind KindOf(Engine::LogType type);

    // Any thread (the logger's message callback).
    void Add(Kind kind, std::string text);
    // The lines shown, oldest first, each handed to `visit` in place (nothing is copied: a frame of
    // the open console allocates nothing). `visit` must not add lines.
    void ForEachVisible(const Filter& filter, const std::function<void(const Line& line)>& visit) const;
    // The lines shown as one text, one line each, for the clipboard.
    std::string VisibleText(const Filter& filter) const;
    std::size_t Size() const;
    void Clear();

    // Echoes the line, then runs it: "help" lists `commands`, a command's name runs it through `run`,
    // anything else says it is unknown. Surrounding blanks are ignored; an empty line does nothing.
    void Execute(std::string_view line, const std::vector<Command>& commands, const ActionRunner& run);

private:
    mutable std::mutex _mutex;
    std::deque<Line> _lines;
};

}  // namespace Game::Tools
