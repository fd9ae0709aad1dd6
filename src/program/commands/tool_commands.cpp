/*
 * Runs the developer's tools from the command line: each command binds its options to local
 * variables, parses, and hands the values to the tool, whose result becomes the exit code. Parsing
 * that yields an exit code ends the command before the tool starts.
 */
#include "program/commands/tool_commands.h"

#include <optional>

#include "content/assets/asset_export.h"
#include "program/commands/command_line.h"
#include "tools/balance_command.h"
#include "tools/tables_command.h"

namespace Game::Commands {

int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> folder;
    ModeLine line("tables",
                  "Loads the seven balance tables and prints, per table, its rows and the warnings and errors of "
                  "loading it.");
    Options::TablesDir(line.App(), folder);
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    // The folder stays unset without its option, and choosing tables is then left to the check.
    // Its findings go to out; err carries only parsing problems.
    return Game::Model::RunTablesCheck(folder, out);
}

int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Game::Model::BalanceOptions options;
    ModeLine line("balance",
                  "Plays the game's rules under a test clock with a model player and prints the pacing per "
                  "level, or the level reached by day for several visit cadences.");
    CLI::App& app = line.App();
    CLI::Option* hours = Options::HoursBetweenVisits(app, options.HoursBetweenVisits);
    CLI::Option* cadences = Options::Cadences(app, options.Cadences, Game::Model::kMaxCadences);
    // A fixed gap between visits and a list of cadences are two different runs, so giving both is
    // a parse error and nothing is played.
    hours->excludes(cadences);
    // The default comes from a fresh BalanceOptions, so changing it there changes it here too.
    Options::Days(app, options.Days, Game::Model::BalanceOptions{}.Days);
    Options::Seed(app, options.Seed);
    Options::Json(app, options.Json);
    Options::PlotFile(app, options.PlotPath);
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    return Game::Model::RunBalance(options, out, err);
}

int RunExportAssetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string folder;
    ModeLine line("--export-assets",
                  "Writes the generated sprites and sounds so that a person can look at and listen to them.", "DIR");
    Options::ExportDir(line.App(), folder);
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    // The exporter is given only out, so err is used for parsing alone.
    return Content::ExportAssets(folder, out);
}

}  // namespace Game::Commands
