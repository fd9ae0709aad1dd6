/*
 * Gathers warning lines about table rows that parse correctly but contradict one another or the
 * rules. Contradictions takes the highest level from "main", then goes through the tables in
 * loading order, passing their rows to small checks that append to one list through a shared
 * Report. Level coverage is checked only for tables marked as loaded, while the checks on single
 * rows and model ids run without that condition. An empty result means that none of these checks
 * found anything.
 */
#include "definitions/table_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "definitions/definitions.h"

namespace Game::Model::TableCheck {
namespace {

// Keeps a reference to the caller's vector, which must therefore outlive it. Add formats the
// message first and then puts it in the common frame, giving for example "Definition file wagons:
// level 3 has 2 rows; only the first is used!".
class Report {
public:
    explicit Report(std::vector<std::string>& lines) : _lines(lines) {}

    template <typename... Args>
    void Add(std::string_view table, fmt::format_string<Args...> format, Args&&... args) {
        _lines.push_back(fmt::format("Definition file {}: {}!", table,
                                     fmt::format(format, std::forward<Args>(args)...)));
    }

private:
    std::vector<std::string>& _lines;
};

// Every table keyed by level needs exactly one row for each level from 1 to the highest in "main".
template <typename Record>
void CheckLevels(std::string_view table, const std::vector<Record>& rows, int maxLevel, Report& report) {
    // The ordered map gives warnings in ascending level order, and the search for missing levels
    // further down relies on that order too.
    std::map<int, int> counts;
    for (const Record& row : rows) {
        ++counts[row.Level];
    }
    for (const auto& [level, count] : counts) {
        if (count > 1) {
            report.Add(table, "level {} has {} rows; only the first is used", level, count);
        }
        // A maxLevel of 0 means there is no range to compare with, so only duplicates are reported
        // then.
        if (maxLevel > 0 && (level < 1 || level > maxLevel)) {
            report.Add(table, "level {} is outside the levels 1 to {} of main", level, maxLevel);
        }
    }
    // The missing levels are counted from the levels present, not found by visiting every level: a
    // table whose highest level is two billion must not take two billion steps (nor a list as long).
    // A table shifted by one would miss every level: the first few say enough.
    constexpr std::size_t kListed = 10;
    // Keys are distinct, so a repeated level counts once. Rows with levels 1, 2, 2 and 5 under a
    // maxLevel of 5 give present 3 and missing 2.
    int64_t present = 0;
    for (const auto& entry : counts) {
        present += entry.first >= 1 && entry.first <= maxLevel ? 1 : 0;
    }
    const int64_t missing = maxLevel > 0 ? maxLevel - present : 0;
    if (missing <= 0) {
        return;
    }
    std::vector<int64_t> listed;
    // Starts at the first key not below 1 and advances in step with the level. Each pass either
    // consumes a key or lists a gap, so the loop ends after at most ten gaps plus the levels
    // present. The 64-bit counter can also step past the largest int without overflow.
    auto next = counts.lower_bound(1);
    for (int64_t level = 1; level <= maxLevel && listed.size() < kListed; ++level) {
        if (next != counts.end() && next->first == level) {
            ++next;
        } else {
            listed.push_back(level);
        }
    }
    // With 12 levels missing, the line names the first ten and ends in " and 2 more".
    report.Add(table, "no row for level{} {}{}", missing > 1 ? "s" : "", fmt::join(listed.begin(), listed.end(), ", "),
               missing > static_cast<int64_t>(listed.size())
                   ? fmt::format(" and {} more", missing - static_cast<int64_t>(listed.size()))
                   : "");
}

template <typename Record>
void CheckIds(std::string_view table, const std::vector<Record>& rows, Report& report) {
    std::set<int> seen, reported;
    for (const Record& row : rows) {
        // The first insert fails on a repeat, and only then is the second tried, which succeeds
        // once per id. An id on three rows therefore yields a single warning.
        if (!seen.insert(row.Id).second && reported.insert(row.Id).second) {
            report.Add(table, "model id {} appears more than once; only the first row is used", row.Id);
        }
    }
}

// Equal ends pass, being a range of one value. The stat name is joined with Min and Max to show
// the column names, so "Power" becomes PowerMin and PowerMax.
void CheckRange(std::string_view table, int level, std::string_view name, int min, int max, Report& report) {
    if (min > max) {
        report.Add(table, "level {}: {}Min {} is above {}Max {}", level, name, min, name, max);
    }
}

void CheckMains(const std::vector<MainDefinition>& mains, Report& report) {
    for (const MainDefinition& main : mains) {
        const std::pair<std::string_view, int> notNegative[] = {
            {"Power", main.Power},         {"Speed", main.Speed},
            {"Cargo", main.Cargo},         {"Distance", main.Distance},
            {"DurabilityLoss", main.DurabilityLoss},
        };
        for (const auto& [name, value] : notNegative) {
            if (value < 0) {
                report.Add("main", "level {}: {} {} is negative", main.Level, name, value);
            }
        }
        // Zero is reported here as well, whereas the columns above may be zero.
        if (main.Durability <= 0) {
            report.Add("main", "level {}: Durability {} leaves the train broken down at once", main.Level,
                       main.Durability);
        }
    }
}

// A table that failed to load has its error already; it is not checked again.
bool Loaded(const Definitions& definitions, std::string_view table) {
    for (const Definitions::TableStatus& status : definitions.Tables()) {
        if (status.Name == table) {
            return status.Loaded;
        }
    }
    // A name that matches no table counts as not loaded.
    return false;
}

}  // namespace

std::vector<std::string> Contradictions(const Definitions& definitions) {
    std::vector<std::string> lines;
    Report report(lines);
    // An empty "main" gives 0, which turns off the range and missing-level checks in CheckLevels
    // for the other tables.
    const int maxLevel = definitions.GetMaxLevel().value_or(0);
    const auto checked = [&](std::string_view table) { return Loaded(definitions, table); };

    if (checked("main")) {
        CheckLevels("main", definitions.Mains(), maxLevel, report);
        CheckMains(definitions.Mains(), report);
    }
    // Without this condition, a table left with no rows by a failed load would also be reported as
    // missing its levels. One that loaded but has no rows is still checked.
    if (checked("locomotives")) {
        CheckLevels("locomotives", definitions.Locomotives(), maxLevel, report);
    }
    for (const LocomotiveDefinition& row : definitions.Locomotives()) {
        CheckRange("locomotives", row.Level, "Power", row.PowerMin, row.PowerMax, report);
        CheckRange("locomotives", row.Level, "Durability", row.DurabilityMin, row.DurabilityMax, report);
        CheckRange("locomotives", row.Level, "CargoBonus", row.CargoBonusMin, row.CargoBonusMax, report);
        CheckRange("locomotives", row.Level, "Speed", row.SpeedMin, row.SpeedMax, report);
        CheckRange("locomotives", row.Level, "DurabilityLoss", row.DurabilityLossMin, row.DurabilityLossMax,
                   report);
        if (row.PowerMin < 0) {
            report.Add("locomotives", "level {}: PowerMin {} is negative", row.Level, row.PowerMin);
        }
    }

    if (checked("wagons")) {
        CheckLevels("wagons", definitions.Wagons(), maxLevel, report);
    }
    for (const WagonDefinition& row : definitions.Wagons()) {
        CheckRange("wagons", row.Level, "WagonCargo", row.WagonCargoMin, row.WagonCargoMax, report);
    }

    CheckIds("locomotive_assets", definitions.LocomotiveAssets(), report);
    for (const LocomotiveAssetDefinition& model : definitions.LocomotiveAssets()) {
        if (model.PowerRangeMin > model.PowerRangeMax) {
            report.Add("locomotive_assets", "model {}: PowerRangeMin {} is above PowerRangeMax {}", model.Id,
                       model.PowerRangeMin, model.PowerRangeMax);
        }
    }

    CheckIds("wagon_assets", definitions.WagonAssets(), report);
    for (const WagonAssetDefinition& model : definitions.WagonAssets()) {
        // Goods (4) is the upper limit, so Gem (5) is reported although it is a valid CargoType.
        if (model.Material < 0 || model.Material > static_cast<int>(CargoType::Goods)) {
            report.Add("wagon_assets", "model {}: Material {} is none of the materials 0 to 4", model.Id,
                       model.Material);
        }
    }

    // The pairs hold pointers, so the price tables are not copied into the list being looped over.
    for (const auto& [table, prices] :
         {std::pair{"locomotive_prices", &definitions.LocomotivePrices()},
          std::pair{"wagon_prices", &definitions.WagonPrices()}}) {
        if (checked(table)) {
            CheckLevels(table, *prices, maxLevel, report);
        }
        for (const PriceDefinition& row : *prices) {
            if (row.Price < 0) {
                report.Add(table, "level {}: Price {} is negative", row.Level, row.Price);
            }
        }
    }
    return lines;
}

}  // namespace Game::Model::TableCheck
