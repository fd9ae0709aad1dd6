/*
 * Keeps the console's lines in a bounded deque and answers the command line into that same deque,
 * so log messages and command replies appear in one sequence. Add, ForEachVisible, Size and Clear
 * each take the mutex; VisibleText and Execute go through them and never hold it themselves.
 * Filtering happens on reading, so changing a filter loses nothing.
 */
#include "tools/dev/console_log.h"

#include "engine/core/ascii_text.h"

namespace Game::Tools {
namespace {

bool Contains(std::string_view text, std::string_view search) {
    if (search.empty()) {
        return true;
    }
    // Adding on the left, rather than subtracting on the right, keeps the unsigned sizes from
    // wrapping when the search is longer than the text.
    for (std::size_t at = 0; at + search.size() <= text.size(); ++at) {
        if (Engine::EqualsIgnoringAsciiCase(text.substr(at, search.size()), search)) {
            return true;
        }
    }
    return false;
}

}  // namespace

ConsoleLog::Kind ConsoleLog::KindOf(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Warning:
            return Kind::Warning;
        case Engine::LogType::Log:
            return Kind::Log;
        default:
            return Kind::Error;  // errors, asserts and exceptions alike
    }
}

void ConsoleLog::Add(Kind kind, std::string text) {
    std::lock_guard lock(_mutex);
    // Equality is enough because only Add makes the deque grow, one line at a time.
    if (_lines.size() == kCapacity) {
        _lines.pop_front();
    }
    _lines.push_back({kind, std::move(text)});
}

bool ConsoleLog::Filter::Shows(const Line& line) const {
    // Command lines pass whatever the three switches say, but still have to match Search.
    const bool kindShown = line.LineKind == Kind::Command || (line.LineKind == Kind::Error && Errors) ||
                           (line.LineKind == Kind::Warning && Warnings) || (line.LineKind == Kind::Log && Logs);
    return kindShown && Contains(line.Text, Search);
}

void ConsoleLog::ForEachVisible(const Filter& filter, const std::function<void(const Line& line)>& visit) const {
    // Held during every visit, and not recursive: a visit that calls Add, Size or Clear on this
    // log would deadlock.
    std::lock_guard lock(_mutex);
    for (const Line& line : _lines) {
        if (filter.Shows(line)) {
            visit(line);
        }
    }
}

std::string ConsoleLog::VisibleText(const Filter& filter) const {
    std::string text;
    ForEachVisible(filter, [&text](const Line& line) {
        text += line.Text;
        text += '\n';
    });
    return text;
}

std::size_t ConsoleLog::Size() const {
    std::lock_guard lock(_mutex);
    return _lines.size();
}

void ConsoleLog::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

void ConsoleLog::Execute(std::string_view line, const std::vector<Command>& commands, const ActionRunner& run) {
    const std::string_view command = Engine::TrimAsciiSpace(line);
    if (command.empty()) {
        return;
    }
    Add(Kind::Command, "> " + std::string(command));
    if (Engine::EqualsIgnoringAsciiCase(command, "help")) {
        for (const Command& known : commands) {
            Add(Kind::Command, "  " + known.Name + ": " + known.Help);
        }
        return;
    }
    for (const Command& known : commands) {
        if (Engine::EqualsIgnoringAsciiCase(command, known.Name)) {
            // Runs without the mutex, so an action may log into this console. It gets the listed
            // spelling, not the typed one.
            if (!run || !run(known.Name)) {
                Add(Kind::Command, known.Name + " could not run (is a game running?)");
            }
            return;
        }
    }
    Add(Kind::Command, "Unknown command \"" + std::string(command) + "\"; help lists the commands");
}

}  // namespace Game::Tools
