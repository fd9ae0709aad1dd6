/*
 * Turns the command line into a HeadlessOptions, reading the arguments from left to right. Flags
 * stand alone, while other options consume the argument after them and check its range. The first
 * bad argument ends the parse with a message in error and no options at all. When a valid option
 * is repeated, the last value wins.
 */
#include "app/run/headless_options.h"

#include <string_view>

#include "engine/core/number_text.h"

namespace Game::Run {
namespace {

using Engine::ParseNumber;

// The offset written at the end of an ISO 8601 time ("+09:00", "-05:30"); zero for "Z" or none.
std::optional<Engine::TimeSpan> ParseOffset(std::string_view text, Engine::DateTime utc) {
    // The sign is searched for only from the time part on, because the date has hyphens of its
    // own: in 2026-01-01T09:00:00+09:00 a search from the start would stop right after 2026.
    const std::size_t timeStart = text.find_first_of("Tt ");
    if (timeStart == std::string_view::npos) {
        return Engine::TimeSpan::Zero();
    }
    const std::size_t sign = text.find_first_of("+-", timeStart);
    if (sign == std::string_view::npos) {
        return Engine::TimeSpan::Zero();
    }
    // Reads the same digits without their offset, so that subtracting the UTC time leaves the
    // offset. For 09:00:00+09:00 the clock face is 09:00 and UTC is 00:00, which gives +9 hours;
    // for 00:00:00-05:30 UTC is 05:30, which gives -5:30.
    const std::optional<Engine::DateTime> clockFace =
        Engine::DateTime::ParseIso8601(text.substr(0, sign), Engine::DateTimeKind::Local);
    if (!clockFace) {
        return std::nullopt;
    }
    return Engine::TimeSpan(clockFace->Ticks() - utc.Ticks());
}

}  // namespace

std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
    HeadlessOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Accepted so that it does not count as unknown, but it sets nothing.
        if (option == "--headless") {
            continue;
        }
        if (option == "--status") {
            options.Status = true;
            continue;
        }
        if (option == "--until-eof") {
            options.UntilEof = true;
            continue;
        }
        // Keep this list in step with the chain below: its last branch takes whatever is left, so
        // a name added only here would be read as --status-every.
        const bool takesValue = option == "--data-dir" || option == "--frames" || option == "--seconds" ||
                                option == "--clock" || option == "--frame-dt" || option == "--status-every";
        if (!takesValue) {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // Steps past the value, so the loop does not read it as an option next.
        const std::string& value = args[++i];
        if (option == "--data-dir") {
            if (value.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.DataDir = value;
        } else if (option == "--frames") {
            options.Frames = ParseNumber<int64_t>(value);
            // The test for a missing number must come first, as it guards the dereference. Zero is
            // allowed: the runner's frame limit is then met before the first frame.
            if (!options.Frames || *options.Frames < 0) {
                error = "--frames needs a whole number of frames, 0 or more (got '" + value + "')";
                return std::nullopt;
            }
        } else if (option == "--seconds") {
            options.Seconds = ParseNumber<double>(value);
            if (!options.Seconds || *options.Seconds < 0.0) {
                error = "--seconds needs a number of seconds, 0 or more (got '" + value + "')";
                return std::nullopt;
            }
        } else if (option == "--clock") {
            options.Clock = Engine::DateTime::ParseIso8601(value, Engine::DateTimeKind::Utc);
            // The offset is worked out only from a time that parsed, so the single check below
            // covers a bad time and a bad offset alike.
            const std::optional<Engine::TimeSpan> offset =
                options.Clock ? ParseOffset(value, *options.Clock) : std::nullopt;
            if (!offset) {
                error = "--clock needs an ISO 8601 time such as 2026-01-01T00:00:00Z (got '" + value + "')";
                return std::nullopt;
            }
            options.ClockLocalOffset = *offset;
        } else if (option == "--frame-dt") {
            options.FrameDt = ParseNumber<double>(value);
            if (!options.FrameDt || *options.FrameDt <= 0.0) {
                error = "--frame-dt needs a number of seconds above 0 (got '" + value + "')";
                return std::nullopt;
            }
        } else {
            options.StatusEvery = ParseNumber<double>(value);
            // Zero is refused because the runner adds this interval in a loop until it passes the
            // elapsed time, which a step of 0 would never do.
            if (!options.StatusEvery || *options.StatusEvery <= 0.0) {
                error = "--status-every needs a number of seconds above 0 (got '" + value + "')";
                return std::nullopt;
            }
        }
    }
    return options;
}

}  // namespace Game::Run
