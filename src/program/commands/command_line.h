// The dozeline command line's shared parts: every option is declared once below (its name, the kind of
// value it takes, the range that value is checked against and its help text), and a mode picks the
// ones it takes. `ModeLine` reads one mode's arguments the same way for every mode: `--help` prints the
// mode's options and ends with 0; a bad value ends with 2 after one line naming it and a pointer to the
// mode's help.
#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"

namespace Game::Commands {

// Exit codes shared by every mode.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

class HelpLayout;

class ModeLine {
public:
    // mode: how the mode is spelled ("tables", "--screenshot"; empty for the game itself). operand: the
    // value the mode's own option takes ("FILE.png" for --screenshot), for the usage line.
    ModeLine(std::string mode, std::string description, std::string operand = "");

    CLI::App& App() { return _app; }

    // "dozeline tables", or "dozeline" for the game.
    std::string Command() const;

    // Reads args (the whole line after the program name for a mode spelled as an option, what follows
    // the mode's word otherwise). Nothing when the mode should run with what was read; otherwise the exit
    // code to end with: 0 after the help went to `out`, 2 after the problem went to `err`.
    std::optional<int> Parse(std::vector<std::string> args, std::ostream& out, std::ostream& err);

    // The mode's usage line, what it does and its options, as `--help` prints them.
    std::string Help() const;
    // Only the options, one a line (the help flag left out): for a list of several modes' options.
    std::string OptionLines() const;

    // The one style of a usage error: what is wrong, and where to look.
    void PrintUsageError(const std::string& problem, std::ostream& err) const;

private:
    std::string _mode;
    std::string _description;
    std::string _operand;
    CLI::App _app;
    std::shared_ptr<HelpLayout> _layout;
};

// The kinds of values the options take. Each checks the whole text; `apply` is false when it does not
// fit, and the option's error then names the text and what was expected.
namespace Options {

// --data-dir DIR: where the player's data (prefs.sqlite) lives.
void DataDir(CLI::App& app, std::string& folder);
// --clock ISO8601: start a test clock at that instant; an offset in the text (+09:00) is the local
// time's, else the local time is UTC.
void Clock(CLI::App& app, std::optional<Engine::DateTime>& utc, Engine::TimeSpan& localOffset);
// --frame-dt S: every frame lasts S seconds (1 µs to 1 day) and moves the clock by as much.
void FrameDt(CLI::App& app, std::optional<double>& seconds);
// --frames N: a whole number of frames from `low` to `high`.
void Frames(CLI::App& app, std::optional<int64_t>& frames, int64_t low, int64_t high, const std::string& help);
// --seconds S: seconds, 0 or more (above 0 when `aboveZero`).
void Seconds(CLI::App& app, std::optional<double>& seconds, bool aboveZero, const std::string& help);
// --status-every S, --status, --until-eof, --headless: the game's own.
void StatusEvery(CLI::App& app, std::optional<double>& seconds);
void Status(CLI::App& app, bool& status);
void UntilEof(CLI::App& app, bool& untilEof);
void Headless(CLI::App& app, bool& headless);
// --dev: the developer tools open from the start.
void Dev(CLI::App& app, bool& dev, const std::string& help);
// --size WxH: each side 1 to 8192.
void Size(CLI::App& app, int& width, int& height, const std::string& help);
// --warmup N: frames drawn before the measurement, 0 or more.
void Warmup(CLI::App& app, int& frames);
// --screenshot FILE.png: the picture's file; the name must end in .png.
void ScreenshotFile(CLI::App& app, std::string& file);
// --input SCRIPT: scripted taps, drags, pinches, wheel steps and keys (see engine/input/input_script.h),
// checked when parsed.
void InputScript(CLI::App& app, std::string& script);
// --scene NAME: one of `names`; an unknown name is refused with the list.
void Scene(CLI::App& app, std::string& scene, const std::vector<std::string>& names, const std::string& help);
// --dir DIR: the folder of the balance tables.
void TablesDir(CLI::App& app, std::optional<std::string>& folder);
// --hours-between-visits H, --days D: above 0, at most a million.
CLI::Option* HoursBetweenVisits(CLI::App& app, std::optional<double>& hours);
void Days(CLI::App& app, double& days, double byDefault);
// --cadences H,H,...: one to `most` numbers of hours, each above 0 and at most a million.
CLI::Option* Cadences(CLI::App& app, std::vector<double>& cadences, std::size_t most);
// --plot FILE.png: a picture's file; the name must end in .png.
void PlotFile(CLI::App& app, std::string& file);
// --seed S: a whole number, 0 to 2^64-1.
void Seed(CLI::App& app, uint64_t& seed);
// --json: one JSON object a line instead of the table.
void Json(CLI::App& app, bool& json);
// --show-due: show the notifications already due first.
void ShowDue(CLI::App& app, bool& showDue);
// --export-assets DIR: the folder the generated sprites and sounds are written to.
void ExportDir(CLI::App& app, std::string& folder);

}  // namespace Options

}  // namespace Game::Commands
