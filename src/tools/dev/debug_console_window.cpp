/*
 * Joins the engine's log to a ConsoleLog and draws that log as an ImGui window. The logger's
 * callback adds lines from construction to destruction, whether or not the window is drawn. Each
 * Draw reads the filter controls, shows the matching lines and then runs an entered command, whose
 * output goes back into the same log.
 */
#include "tools/dev/debug_console_window.h"

#include <imgui.h>

#include <string>
#include <utility>

#include "tools/sheets/cheat_actions.h"

namespace Game::Tools {
namespace {

ImVec4 ColorOf(ConsoleLog::Kind kind) {
    switch (kind) {
        case ConsoleLog::Kind::Error:
            return ImVec4(1.0f, 0.45f, 0.4f, 1.0f);
        case ConsoleLog::Kind::Warning:
            return ImVec4(1.0f, 0.85f, 0.4f, 1.0f);
        case ConsoleLog::Kind::Command:
            return ImVec4(0.55f, 0.85f, 1.0f, 1.0f);
        default:
            return ImVec4(0.9f, 0.9f, 0.9f, 1.0f);
    }
}

}  // namespace

DebugConsoleWindow::DebugConsoleWindow(ConsoleLog::ActionRunner run) : _run(std::move(run)) {
    // The callback keeps this object's address, so the object must stay where it is until the
    // destructor takes the callback away. Registering in the body means _log already exists when
    // the first message comes.
    _callback = Engine::Logger::AddMessageCallback(
        [this](const std::string& text, const std::string&, Engine::LogType type) {
            _log.Add(ConsoleLog::KindOf(type), text);
        });
}

DebugConsoleWindow::~DebugConsoleWindow() {
    Engine::Logger::RemoveMessageCallback(_callback);
}

const std::vector<ConsoleLog::Command>& DebugConsoleWindow::Commands() {
    // Built once, on the first call, and then shared, so drawing does not rebuild the list.
    static const std::vector<ConsoleLog::Command> commands = [] {
        std::vector<ConsoleLog::Command> list;
        list.push_back({"DownloadSheets", "download every table from the authoring spreadsheet"});
        for (const CheatAction& action : CheatActions()) {
            list.push_back({std::string(action.Name), std::string(action.Help)});
        }
        return list;
    }();
    return commands;
}

void DebugConsoleWindow::Draw(bool& open) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The pivot (0, 1) places the window's lower left corner, 16 pixels in from that corner of the
    // work area.
    ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + 16.0f, viewport->WorkPos.y + viewport->WorkSize.y - 16.0f),
                            ImGuiCond_FirstUseEver, ImVec2(0.0f, 1.0f));
    ImGui::SetNextWindowSize(ImVec2(620.0f, 260.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Debug console", &open)) {
        // ImGui wants End even when Begin returns false for a collapsed window.
        ImGui::End();
        return;
    }
    ImGui::Checkbox("Errors", &_errors);
    ImGui::SameLine();
    ImGui::Checkbox("Warnings", &_warnings);
    ImGui::SameLine();
    ImGui::Checkbox("Log", &_logs);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(160.0f);
    ImGui::InputTextWithHint("##search", "search", _search.data(), _search.size());
    ImGui::SameLine();
    // Made after the controls, so a change counts in the same frame. Search only views the text
    // buffer, up to its first NUL.
    const ConsoleLog::Filter filter{_errors, _warnings, _logs, std::string_view(_search.data())};
    if (ImGui::Button("Copy")) {
        ImGui::SetClipboardText(_log.VisibleText(filter).c_str());
    }
    ImGui::SameLine();
    if (ImGui::Button("Clear")) {
        _log.Clear();
    }

    const float commandLine = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
    // A negative height leaves that much room below the list for the command line.
    ImGui::BeginChild("##lines", ImVec2(0.0f, -commandLine), true, ImGuiWindowFlags_HorizontalScrollbar);
    _log.ForEachVisible(filter, [](const ConsoleLog::Line& line) {
        ImGui::PushStyleColor(ImGuiCol_Text, ColorOf(line.LineKind));
        // Unformatted, so a percent sign in a message is printed as it is. The log's mutex is held
        // here, so this must only draw.
        ImGui::TextUnformatted(line.Text.data(), line.Text.data() + line.Text.size());
        ImGui::PopStyleColor();
    });
    // Follow new lines while the view is at the bottom; stay put while the reader scrolls back.
    if (_scrollToBottom || ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) {
        ImGui::SetScrollHereY(1.0f);
    }
    _scrollToBottom = false;
    ImGui::EndChild();

    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::InputTextWithHint("##command", "command (help lists them)", _input.data(), _input.size(),
                                 ImGuiInputTextFlags_EnterReturnsTrue)) {
        // Comes after ForEachVisible has released the log, as Execute adds lines.
        _log.Execute(std::string_view(_input.data()), Commands(), _run);
        _input.fill('\0');
        // The list is already drawn, so this takes effect in the next frame.
        _scrollToBottom = true;
        // Enter ends the editing; -1 gives the focus back to the field just drawn, ready for the
        // next command.
        ImGui::SetKeyboardFocusHere(-1);
    }
    ImGui::End();
}

}  // namespace Game::Tools
