// The definition tables as the authoring spreadsheet holds them: one sheet per table, fetched as CSV,
// its quotes removed, checked with the table loader and only then put in place of the old file.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace Game::Tools {

struct SheetTable {
    std::string_view File;   // the table's file name without ".csv"
    std::string_view Sheet;  // the sheet's name in the spreadsheet
};

// In download order.
inline constexpr std::array<SheetTable, 7> kSheetTables{{
    {"main", "main"},
    {"locomotives", "loco_stats"},
    {"wagons", "wagon_stats"},
    {"locomotive_assets", "loco_defs"},
    {"wagon_assets", "wagon_defs"},
    {"locomotive_prices", "loco_price"},
    {"wagon_prices", "wagon_price"},
}};

// service + "/spreadsheets/d/" + documentId + "/gviz/tq?tqx=out:csv", then "&sheet=" + sheet when a
// sheet is named. A trailing "/" of the service address is dropped.
std::string SheetUrl(std::string_view service, std::string_view documentId, std::string_view sheet);

// The service quotes every cell; the tables are plain comma-separated text. A cell holding a comma would
// split into two columns: authors keep commas out of cells.
std::string WithoutQuotes(std::string_view text);

// Whether `text` loads as the table named `file` (one of kSheetTables); why not in `error`.
bool LoadsAsTable(std::string_view file, const std::string& text, std::string& error);

// Writes text to folder/<assetName>.csv through a temporary file beside it that is renamed into place
// only once the table loader has read it back; the old file stays otherwise. Empty on success, else why
// (the error "assetName is null" for an empty asset name).
std::string SaveTable(const std::filesystem::path& folder, std::string_view assetName, const std::string& text);

}  // namespace Game::Tools
