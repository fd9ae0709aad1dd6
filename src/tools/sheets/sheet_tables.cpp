/*
 * Builds a sheet's address, strips the quotes from its CSV and replaces a table file only with
 * text that the game's own parser accepts. SaveTable runs LoadsAsTable twice, on the download and
 * on what was read back from the temporary file, and renames last, so a failure before that leaves
 * the old file as it was. Failures come back as text; nothing is logged here.
 */
#include "tools/sheets/sheet_tables.h"

#include <unistd.h>

#include <fstream>
#include <optional>
#include <system_error>

#include "definitions/definitions.h"

namespace Game::Tools {
namespace {

// The parsed records are dropped: only whether there is a result counts, and error carries the
// parser's reason.
template <typename Record>
bool Loads(std::string_view file, const std::string& text, std::string& error) {
    const std::string name(file);
    return Model::DefinitionFileParser::Parse<Record>(name, text, error).has_value();
}

}  // namespace

// Service "S//", document "D" and sheet "main" give
// "S/spreadsheets/d/D/gviz/tq?tqx=out:csv&sheet=main". The document id and sheet name go in
// unescaped, so they must already fit a URL.
std::string SheetUrl(std::string_view service, std::string_view documentId, std::string_view sheet) {
    while (!service.empty() && service.back() == '/') {
        service.remove_suffix(1);
    }
    std::string url(service);
    url += "/spreadsheets/d/";
    url += documentId;
    url += "/gviz/tq?tqx=out:csv";
    if (!sheet.empty()) {
        url += "&sheet=";
        url += sheet;
    }
    return url;
}

std::string WithoutQuotes(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (const char c : text) {
        if (c != '"') {
            plain += c;
        }
    }
    return plain;
}

// The name picks the record type to parse with; the two price tables share one. A table added to
// kSheetTables needs a branch here too, or SaveTable refuses its download.
bool LoadsAsTable(std::string_view file, const std::string& text, std::string& error) {
    if (file == "main") {
        return Loads<Model::MainDefinition>(file, text, error);
    }
    if (file == "locomotives") {
        return Loads<Model::LocomotiveDefinition>(file, text, error);
    }
    if (file == "wagons") {
        return Loads<Model::WagonDefinition>(file, text, error);
    }
    if (file == "locomotive_assets") {
        return Loads<Model::LocomotiveAssetDefinition>(file, text, error);
    }
    if (file == "wagon_assets") {
        return Loads<Model::WagonAssetDefinition>(file, text, error);
    }
    if (file == "locomotive_prices" || file == "wagon_prices") {
        return Loads<Model::PriceDefinition>(file, text, error);
    }
    error = "no table is called " + std::string(file);
    return false;
}

std::string SaveTable(const std::filesystem::path& folder, std::string_view assetName, const std::string& text) {
    if (assetName.empty()) {
        return "assetName is null";
    }
    const std::filesystem::path target = folder / (std::string(assetName) + ".csv");
    std::string error;
    if (!LoadsAsTable(assetName, text, error)) {
        return "the download does not load as the table " + std::string(assetName) + ": " + error +
               "; " + target.string() + " is kept";
    }
    // A failure here is not reported on its own: without the folder the temporary file cannot be
    // opened, and the check after the write returns the error.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Beside the target, so the rename stays on one file system and replaces the file in one step.
    const std::filesystem::path temporary =
        folder / ("." + std::string(assetName) + ".csv." + std::to_string(::getpid()) + ".tmp");
    {
        // Binary here and in the read below, so the two texts can be compared byte for byte. The
        // block closes the stream before the file is read.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes out buffered text first, so a failed write shows in the stream's state when it is
        // tested.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, ignored);
            return "cannot write " + temporary.string() + "; " + target.string() + " is kept";
        }
    }
    // What reached the disk is what the game will load: read it back through the loader.
    std::ifstream in(temporary, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (written != text || !LoadsAsTable(assetName, written, error)) {
        std::filesystem::remove(temporary, ignored);
        return "the written file " + temporary.string() + " does not read back as the table; " +
               target.string() + " is kept";
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        return "cannot replace " + target.string() + ": " + renameError.message();
    }
    return {};
}

}  // namespace Game::Tools
