/*
 * Loads the definition tables from a folder or from the shipped text and prints each table's
 * result with the messages its loading logged. TableLogCapture listens to the logger while
 * Definitions is built; the text source it wraps notes which table is being read, so messages can
 * be filed by table. PrintReport then joins those lines with the table statuses, and the number of
 * loaded tables decides the exit code.
 */
#include "tools/tables_command.h"

#include <filesystem>
#include <map>
#include <optional>

#include "definitions/definitions.h"
#include "engine/core/logger.h"
#include "engine/core/text_resources.h"

namespace Game::Model {
namespace {

// Collects the warnings and errors logged while the tables load, per table, and keeps them off the
// console for that time (they are printed with their table instead).
class TableLogCapture {
public:
    // Keeps the console setting found here, so the destructor puts back that one: a console that
    // was already off stays off.
    TableLogCapture() : _consoleWasEnabled(Engine::Logger::ConsoleEnabled()) {
        Engine::Logger::SetConsoleEnabled(false);
        _callbackId = Engine::Logger::AddMessageCallback(
            [this](const std::string& message, const std::string&, Engine::LogType type) {
                if (type != Engine::LogType::Log) {
                    _lines[TableOf(message)].push_back(Describe(type) + message);
                }
            });
    }
    // The callback holds this, so it is removed before the lines it writes to are destroyed.
    ~TableLogCapture() {
        Engine::Logger::RemoveMessageCallback(_callbackId);
        Engine::Logger::SetConsoleEnabled(_consoleWasEnabled);
    }
    TableLogCapture(const TableLogCapture&) = delete;
    TableLogCapture& operator=(const TableLogCapture&) = delete;

    // Every table's loading starts by asking for its text: from then on its messages are its own.
    Definitions::TextSource Attributing(Definitions::TextSource source) {
        // The returned source holds this, so the capture must live as long as the source is used.
        // The name is noted before the read, so messages logged by the read itself are filed under
        // it.
        return [this, source = std::move(source)](const std::string& fileName) {
            _current = fileName;
            return source(fileName);
        };
    }

    // Looking up a table without messages adds an empty list to the map, which is why this is not
    // const.
    const std::vector<std::string>& LinesOf(const std::string& table) { return _lines[table]; }

private:
    // A message that names its table ("Definition file wagons: ...", the checks run after loading)
    // belongs to that table; any other to the table being loaded.
    std::string TableOf(const std::string& message) const {
        constexpr std::string_view kPrefix = "Definition file ";
        if (message.rfind(kPrefix, 0) == 0) {
            for (std::string_view name : Definitions::kTableNames) {
                const std::string_view rest = std::string_view(message).substr(kPrefix.size());
                // The name must be followed by ':' or ',': "wagons" matches "wagons: bad row" but
                // not "wagons_old: bad row". The size check comes before the index, for a message
                // that ends with the name.
                if (rest.substr(0, name.size()) == name && rest.size() > name.size() &&
                    (rest[name.size()] == ':' || rest[name.size()] == ',')) {
                    return std::string(name);
                }
            }
        }
        return _current;
    }

    // Plain log messages are filtered out before this is called, so whatever is not a warning is
    // labelled an error.
    static std::string Describe(Engine::LogType type) {
        return type == Engine::LogType::Warning ? "warning: " : "error: ";
    }

    bool _consoleWasEnabled;
    int _callbackId = 0;
    std::string _current;
    std::map<std::string, std::vector<std::string>> _lines;
};

void PrintReport(const Definitions& definitions, TableLogCapture& capture, std::ostream& out) {
    for (const Definitions::TableStatus& table : definitions.Tables()) {
        out << table.Name << ": ";
        if (table.Loaded) {
            out << table.Rows << (table.Rows == 1 ? " row\n" : " rows\n");
        } else {
            out << "NOT LOADED\n";
        }
        for (const std::string& line : capture.LinesOf(table.Name)) {
            out << "  " << line << "\n";
        }
    }
}

}  // namespace

int RunTablesCheck(const std::optional<std::string>& folder, std::ostream& out) {
    const std::string shown = folder ? *folder : Engine::TextResources::Root() + "/definitions";
    out << "Definition tables in " << shown;
    std::error_code error;
    // A missing folder does not end the run: the tables are still tried, and their results decide
    // the exit code.
    if (!std::filesystem::is_directory(shown, error)) {
        out << " (no such folder)";
    }
    out << "\n";

    std::size_t loaded = 0;
    {
        // Declared before the definitions so that it outlives them and the text source. The report
        // is printed inside the block because its lines live in the capture.
        TableLogCapture capture;
        const Definitions definitions(
            capture.Attributing(folder ? Definitions::FolderSource(*folder)
                                       : Definitions::TextSource(&Definitions::ShippedText)));
        PrintReport(definitions, capture, out);
        for (const Definitions::TableStatus& table : definitions.Tables()) {
            loaded += table.Loaded ? 1 : 0;
        }
    }
    // The total comes from the list of names, not from the statuses: with 6 of 7 loaded the result
    // is 1.
    const std::size_t total = Definitions::kTableNames.size();
    out << loaded << " of " << total << " tables loaded\n";
    return loaded == total ? 0 : 1;
}

}  // namespace Game::Model
