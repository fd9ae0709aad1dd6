/*
 * Turns a mode's command-line arguments into typed values in variables the caller owns, on top of
 * CLI11. A caller builds a ModeLine, passes its App() to functions in Options to declare what the
 * mode takes, then calls Parse. During Parse, CLI11 runs the callbacks that AddValue wrapped, and
 * these write through references taken at declaration, so the targets must outlive the call. A
 * refused text becomes a ValidationError, which Parse catches, rewords through Describe and
 * prints. The values are meant for use once Parse has returned nothing, since a failed parse can
 * leave some targets already written.
 */
#include "program/commands/command_line.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/number_text.h"
#include "engine/input/input_script.h"

namespace Game::Commands {
namespace {

// Larger pictures than this are a typo, not a request.
constexpr int kMaxSide = 8192;
// Balance runs longer or visits rarer than this are typos too.
constexpr double kMaxBalanceSpan = 1.0e6;

// A value option: `apply` reads the whole text into the option's target and says whether it could;
// when it cannot, the error is "NAME: 'TEXT' is not EXPECTED".
CLI::Option* AddValue(CLI::App& app, const std::string& name, const std::string& valueName,
                      const std::string& help, const std::string& expected,
                      std::function<bool(const std::string&)> apply) {
    // The callback runs later, inside Parse, so it holds its own copies of the name, the expected
    // text and `apply`; references to these parameters would dangle by then. An option that is not
    // given never runs its callback, and its target keeps the value the caller put there.
    return app
        .add_option_function<std::string>(
            name,
            [name, expected, apply = std::move(apply)](const std::string& text) {
                if (!apply(text)) {
                    // CLI11 puts the name and a colon in front of the message, so "--seed" with
                    // "x" reads "--seed: 'x' is not a whole number from ...". PrintUsageError
                    // relies on that prefix.
                    throw CLI::ValidationError(name, "'" + text + "' is not " + expected);
                }
            },
            help)
        ->type_name(valueName);
}

// Reads a number and holds it to a range whose upper end always belongs to it, while `lowIncluded`
// decides about the lower end. With low 0, lowIncluded false and high 1000000, "0" is refused and
// "1000000" is accepted.
std::optional<double> Number(const std::string& text, double low, bool lowIncluded, double high) {
    const std::optional<double> value = Engine::ParseNumber<double>(text);
    if (!value || *value > high || *value < low || (!lowIncluded && *value == low)) {
        return std::nullopt;
    }
    return value;
}

// The offset written at the end of an ISO 8601 time ("+09:00", "-05:30"); zero for "Z" or none.
std::optional<Engine::TimeSpan> ParseOffset(std::string_view text, Engine::DateTime utc) {
    // A date without a time part has no offset to look for, and its own dashes must not be taken
    // for one.
    const std::size_t timeStart = text.find_first_of("Tt ");
    if (timeStart == std::string_view::npos) {
        return Engine::TimeSpan::Zero();
    }
    // The search starts at the time part because the date holds dashes too: in
    // "2026-01-01T00:00:00-05:30" the first '-' of the whole text belongs to the date.
    const std::size_t sign = text.find_first_of("+-", timeStart);
    if (sign == std::string_view::npos) {
        return Engine::TimeSpan::Zero();
    }
    // The same text without its offset gives the time as a clock on the wall there would show it.
    const std::optional<Engine::DateTime> clockFace =
        Engine::DateTime::ParseIso8601(text.substr(0, sign), Engine::DateTimeKind::Local);
    if (!clockFace) {
        return std::nullopt;
    }
    // Clock face minus UTC is the offset, sign included: "2026-01-01T09:00:00+09:00" is 00:00 UTC,
    // so 09:00 - 00:00 gives +9 hours; "T00:00:00-05:30" is 05:30 UTC and gives -5:30.
    return Engine::TimeSpan(clockFace->Ticks() - utc.Ticks());
}

// Compares the last four characters without regard to case, so "a.PNG" passes.
bool EndsWithPng(const std::string& file) {
    constexpr std::string_view kPng = ".png";
    // A bare ".png" has no name before the ending and is refused. The test also keeps the iterator
    // arithmetic below inside the string.
    if (file.size() <= kPng.size()) {
        return false;
    }
    // `a` comes from the lower-case constant, so just the file's character is lowered. The cast
    // matters because std::tolower is undefined for negative char values, which bytes outside
    // ASCII can be.
    return std::equal(kPng.begin(), kPng.end(), file.end() - static_cast<std::ptrdiff_t>(kPng.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The separator goes in front of a name once there is text before it, so {"a", "b"} gives "a, b"
// and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// CLI11's own messages, in the words the rest of the command line uses.
std::string Describe(const CLI::ParseError& error) {
    const std::string text = error.what();
    // CLI11 starts these messages with the option's name and a colon. Without a colon, find
    // returns npos and the whole text is kept.
    const std::string option = text.substr(0, text.find(':'));
    // Both rewordings depend on words inside CLI11's message. One that matches neither falls
    // through and is shown as CLI11 wrote it, as are the ValidationErrors thrown by AddValue,
    // which already have the right form.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        if (text.find("missing") != std::string::npos) {
            return option + " needs a value";
        }
        if (text.find("received") != std::string::npos) {
            return option + " is given more than once";
        }
    }
    return text;
}

}  // namespace

// Help in the words of the rest of the command line: an option shows the kind of value it takes and
// nothing else (what it needs or excludes is said in its text, where a reader looks).
class HelpLayout : public CLI::Formatter {
public:
    // Width of the column that holds the option names, before the help texts begin.
    HelpLayout() { column_width(30); }

    // Flags have type size 0 and get nothing after their name. Options made by AddValue show the
    // type_name set there, so the help reads "--seed S" but plain "--json".
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_type_size() != 0 && !option->get_type_name().empty() ? " " + option->get_type_name()
                                                                                  : std::string();
    }
};

// The member order in the class matters: `_app` is built from `_description` and from Command(),
// which reads `_mode`, so both must be declared before it. The initializer uses the member
// `_description` because the parameter has been moved from by then.
ModeLine::ModeLine(std::string mode, std::string description, std::string operand)
    : _mode(std::move(mode)),
      _description(std::move(description)),
      _operand(std::move(operand)),
      _app(_description, Command()),
      _layout(std::make_shared<HelpLayout>()) {
    // CLI11 and this class share one formatter, so Help() can lay out single options itself in the
    // same style.
    _app.formatter(_layout);
    _app.set_help_flag("-h,--help", "print these options and end");
}

// The constructor calls this before `_app` exists, so it may use nothing but `_mode`.
std::string ModeLine::Command() const {
    return _mode.empty() ? "dozeline" : "dozeline " + _mode;
}

// The help flag's line is made separately and placed first because OptionLines() leaves it out. A
// mode "tables" without operand starts with "usage: dozeline tables [OPTIONS]".
std::string ModeLine::Help() const {
    return "usage: " + Command() + (_operand.empty() ? "" : " " + _operand) + " [OPTIONS]\n" + _description +
           "\n\noptions:\n" + _layout->make_option(_app.get_help_ptr(), false) + OptionLines();
}

std::string ModeLine::OptionLines() const {
    std::string lines;
    // Options come in the order they were declared, so the order of the calls into Options is the
    // order the reader sees.
    for (const CLI::Option* option : _app.get_options()) {
        if (option != _app.get_help_ptr()) {
            lines += _layout->make_option(option, false);
        }
    }
    return lines;
}

std::optional<int> ModeLine::Parse(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    // Looking for the help flag before CLI11 sees the line lets help win over a bad value or a
    // missing required option elsewhere in it. It also keeps CLI11's own help, which it signals
    // with an exception, out of the catch below, where it would end as a usage error.
    if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) !=
        args.end()) {
        out << Help();
        return kExitOk;
    }
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    try {
        // The option callbacks run in here. Their ValidationErrors derive from ParseError, so they
        // end in the same catch as CLI11's own complaints about unknown or missing options.
        _app.parse(args);
    } catch (const CLI::ParseError& error) {
        PrintUsageError(Describe(error), err);
        return kExitUsage;
    }
    return std::nullopt;
}

// The prefix depends on who is already named. For mode "--screenshot" the problem "--screenshot:
// 'a.jpg' is not ..." gets plain "dozeline: " in front, while a problem with "--dir" in mode
// "tables" starts with "dozeline tables: --dir: ".
void ModeLine::PrintUsageError(const std::string& problem, std::ostream& err) const {
    // A mode spelled as an option names itself in its own problems ("--screenshot: 'a.jpg' is not ...").
    const bool problemNamesMode = !_mode.empty() && problem.rfind(_mode + ":", 0) == 0;
    err << (problemNamesMode ? std::string("dozeline") : Command()) << ": " << problem << "\n"
        << "Run '" << Command() << " --help' for its options.\n";
}

namespace Options {

void DataDir(CLI::App& app, std::string& folder) {
    AddValue(app, "--data-dir", "DIR",
             "the player's data (prefs.sqlite) lives in DIR (default: $XDG_DATA_HOME/dozeline)",
             "a folder name", [&folder](const std::string& text) {
                 folder = text;
                 return !text.empty();
             });
}

// Fills two targets from one text: the instant in UTC and how far local time is from it. Without
// the option `utc` stays as the caller set it, which is how a caller can tell that no test clock
// was asked for.
void Clock(CLI::App& app, std::optional<Engine::DateTime>& utc, Engine::TimeSpan& localOffset) {
    AddValue(app, "--clock", "ISO8601",
             "start a test clock at that time instead of the system clock (e.g. 2026-01-01T00:00:00Z; an "
             "offset such as +09:00 sets the local time)",
             "an ISO 8601 time such as 2026-01-01T00:00:00Z", [&utc, &localOffset](const std::string& text) {
                 utc = Engine::DateTime::ParseIso8601(text, Engine::DateTimeKind::Utc);
                 // The offset is worked out against the parsed instant, so it is tried only when
                 // that exists. Either failure leaves `offset` empty and `localOffset` untouched.
                 const std::optional<Engine::TimeSpan> offset = utc ? ParseOffset(text, *utc) : std::nullopt;
                 if (!offset) {
                     return false;
                 }
                 localOffset = *offset;
                 return true;
             });
}

void FrameDt(CLI::App& app, std::optional<double>& seconds) {
    AddValue(app, "--frame-dt", "S",
             "deterministic: every frame moves frame time and clock by S seconds, as fast as the machine goes",
             "a number of seconds from 0.000001 to 86400", [&seconds](const std::string& text) {
                 // Below a microsecond a frame rounds to no clock tick and the run never ends; above a
                 // day one frame would skip whatever a day brings.
                 seconds = Number(text, 1e-6, true, 86400.0);
                 return seconds.has_value();
             });
}

// The caller chooses the bounds, both of which are accepted, and they go into the error text as
// well as the check.
void Frames(CLI::App& app, std::optional<int64_t>& frames, int64_t low, int64_t high, const std::string& help) {
    AddValue(app, "--frames", "N", help,
             "a whole number of frames from " + std::to_string(low) + " to " + std::to_string(high),
             [&frames, low, high](const std::string& text) {
                 frames = Engine::ParseNumber<int64_t>(text);
                 return frames && *frames >= low && *frames <= high;
             });
}

void Seconds(CLI::App& app, std::optional<double>& seconds, bool aboveZero, const std::string& help) {
    AddValue(app, "--seconds", "S", help,
             aboveZero ? "a number of seconds above 0" : "a number of seconds, 0 or more",
             [&seconds, aboveZero](const std::string& text) {
                 // `aboveZero` turns into "low end not included", so "0" passes or fails by that
                 // flag alone. The largest double as upper bound turns away infinity.
                 seconds = Number(text, 0.0, !aboveZero, std::numeric_limits<double>::max());
                 return seconds.has_value();
             });
}

void StatusEvery(CLI::App& app, std::optional<double>& seconds) {
    AddValue(app, "--status-every", "S", "print one JSON status line every S simulated seconds",
             "a number of seconds from 0.000001 to 86400", [&seconds](const std::string& text) {
                 // Below a microsecond a frame rounds to no clock tick and the run never ends; above a
                 // day one frame would skip whatever a day brings.
                 seconds = Number(text, 1e-6, true, 86400.0);
                 return seconds.has_value();
             });
}

void Status(CLI::App& app, bool& status) {
    app.add_flag("--status", status, "print one JSON status line at the end");
}

void UntilEof(CLI::App& app, bool& untilEof) {
    app.add_flag("--until-eof", untilEof, "also stop when standard input closes");
}

void Headless(CLI::App& app, bool& headless) {
    app.add_flag("--headless", headless, "no window, drawing or sound (the default when there is no display)");
}

void Dev(CLI::App& app, bool& dev, const std::string& help) {
    app.add_flag("--dev", dev, help);
}

void Size(CLI::App& app, int& width, int& height, const std::string& help) {
    // The limit in the message and the one in the check come from the same constant, so they
    // cannot drift apart.
    AddValue(app, "--size", "WxH", help, "WIDTHxHEIGHT with each side 1 to " + std::to_string(kMaxSide),
             [&width, &height](const std::string& text) { return Engine::ParseSize(text, kMaxSide, width, height); });
}

void Warmup(CLI::App& app, int& frames) {
    AddValue(app, "--warmup", "N", "frames drawn before the measurement starts (default 60)",
             "a whole number of frames from 0 to 10000000", [&frames](const std::string& text) {
                 const std::optional<int> value = Engine::ParseWholeNumber(text, 0, 10'000'000);
                 // A text that does not parse leaves the caller's default in place. The default of
                 // 60 named in the help is not set here, so the caller's initial value has to
                 // match it.
                 frames = value.value_or(frames);
                 return value.has_value();
             });
}

// Required, because a mode spelled as an option gets its own name among the arguments and reads
// its operand through this declaration.
void ScreenshotFile(CLI::App& app, std::string& file) {
    AddValue(app, "--screenshot", "FILE.png", "the picture's file (PNG)", "a file name ending in .png",
             [&file](const std::string& text) {
                 file = text;
                 return EndsWithPng(text);
             })
        ->required();
}

void InputScript(CLI::App& app, std::string& script) {
    AddValue(app, "--input", "SCRIPT",
             "play scripted input from the first frame, e.g. \"drag 1 640,200 640,500 20; wheel 640,360 3\" "
             "(steps: drag, pinch, wheel, tap, key, wait)",
             "a script of steps such as \"drag ID X,Y X,Y FRAMES; pinch X,Y R0 R1 FRAMES; wheel X,Y STEPS\"",
             [&script](const std::string& text) {
                 // Parsing here is just a check: the parsed steps and the parser's error text are
                 // dropped, and the script is kept as text for the caller to parse again. A
                 // mistake thus shows up before the mode starts.
                 std::string error;
                 script = text;
                 return Engine::InputScript::Parse(text, error).has_value();
             });
}

void Scene(CLI::App& app, std::string& scene, const std::vector<std::string>& names, const std::string& help) {
    // The callback copies `names`, so the caller's list may go away before Parse; `scene` is a
    // reference and may not.
    AddValue(app, "--scene", "NAME", help + " (one of " + Joined(names) + ")", "a scene; the scenes are " + Joined(names),
             [&scene, names](const std::string& text) {
                 scene = text;
                 return std::find(names.begin(), names.end(), text) != names.end();
             });
}

// An empty optional after parsing means the option was not given, so the shipped tables apply.
void TablesDir(CLI::App& app, std::optional<std::string>& folder) {
    AddValue(app, "--dir", "DIR", "load DIR/<table>.csv instead of the shipped tables", "a folder name",
             [&folder](const std::string& text) {
                 folder = text;
                 return !text.empty();
             });
}

// Hands the option back so that the caller can relate it to others, such as excluding it against
// the one from Cadences; the help text mentions that rule but nothing in this function enforces
// it.
CLI::Option* HoursBetweenVisits(CLI::App& app, std::optional<double>& hours) {
    return AddValue(app, "--hours-between-visits", "H",
                    "after the first half hour the model player looks in every H hours (default 2; not with "
                    "--cadences)",
                    "a number of hours above 0, at most 1000000", [&hours](const std::string& text) {
                        hours = Number(text, 0.0, false, kMaxBalanceSpan);
                        return hours.has_value();
                    });
}

void Days(CLI::App& app, double& days, double byDefault) {
    // The same argument sets the starting value and appears in the help, which keeps the two in
    // step. The {:g} format prints 30.0 as "30".
    days = byDefault;
    AddValue(app, "--days", "D", fmt::format("play for D days at most (default {:g})", byDefault),
             "a number of days above 0, at most 1000000", [&days](const std::string& text) {
                 const std::optional<double> value = Number(text, 0.0, false, kMaxBalanceSpan);
                 days = value.value_or(days);
                 return value.has_value();
             });
}

CLI::Option* Cadences(CLI::App& app, std::vector<double>& cadences, std::size_t most) {
    return AddValue(app, "--cadences", "H,H,...",
                    "play once per visit cadence (hours between visits) and show the level reached by day side "
                    "by side",
                    "a list of 1 to " + std::to_string(most) + " numbers of hours above 0 such as 2,8,24",
                    [&cadences, most](const std::string& text) {
                        // The list is rebuilt from nothing, so values the caller put there as a
                        // default do not mix with the given ones.
                        cadences.clear();
                        std::size_t start = 0;
                        for (;;) {
                            const std::size_t comma = text.find(',', start);
                            // Cuts out the piece up to the next comma, or the rest of the text
                            // when there is none. For "2,8,24" `start` goes 0, 2, 4 and the pieces
                            // are "2", "8" and "24".
                            const std::optional<double> hours =
                                Number(text.substr(start, comma == std::string::npos ? comma : comma - start), 0.0,
                                       false, kMaxBalanceSpan);
                            // The size is tested before adding, so with `most` at 3 a fourth
                            // number is refused, and the list never grows past the limit.
                            if (!hours || cadences.size() == most) {
                                return false;
                            }
                            cadences.push_back(*hours);
                            if (comma == std::string::npos) {
                                return true;
                            }
                            start = comma + 1;
                        }
                    });
}

void PlotFile(CLI::App& app, std::string& file) {
    AddValue(app, "--plot", "FILE.png", "also draw the level reached by day, per cadence, to FILE.png",
             "a file name ending in .png", [&file](const std::string& text) {
                 file = text;
                 return EndsWithPng(text);
             });
}

void Seed(CLI::App& app, uint64_t& seed) {
    AddValue(app, "--seed", "S", "seed of the random rolls (default 1)", "a whole number from 0 to 18446744073709551615",
             [&seed](const std::string& text) {
                 // Read as an unsigned 64-bit number rather than through Number, since a double
                 // cannot hold every whole number above 2^53 and nearby seeds would merge.
                 const std::optional<uint64_t> value = Engine::ParseNumber<uint64_t>(text);
                 seed = value.value_or(seed);
                 return value.has_value();
             });
}

void Json(CLI::App& app, bool& json) {
    app.add_flag("--json", json, "print one JSON object per level instead of the table");
}

void ShowDue(CLI::App& app, bool& showDue) {
    app.add_flag("--show-due", showDue,
                 "first show the notifications already due with the desktop's notifier and take them off the list");
}

// Required like the screenshot's file: the folder is the operand of the mode itself, and there is
// no default to fall back on.
void ExportDir(CLI::App& app, std::string& folder) {
    AddValue(app, "--export-assets", "DIR", "write the sprite atlas (PNG, JSON) and every sound and music clip (WAV) to DIR",
             "a folder name", [&folder](const std::string& text) {
                 folder = text;
                 return !text.empty();
             })
        ->required();
}

}  // namespace Options

}  // namespace Game::Commands
