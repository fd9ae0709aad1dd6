/*
 * Sends one GET request per sheet and deals with each answer in a callback: the body loses its
 * quotes, goes through SaveTable, and Finish records the outcome. _inFlight ties the two halves
 * together: DownloadSheet adds the id after Send, Finish takes it out, and the destructor cancels
 * what is left. The callbacks need the client to be polled by its owner.
 */
#include "tools/sheets/sheet_downloader.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "config/game_settings.h"
#include "engine/net/http_client.h"
#include "framework/log.h"
#include "tools/sheets/sheet_tables.h"

namespace Game::Tools {
namespace {

constexpr const char* kTag = "DownloadGoogleSheet";

}  // namespace

// A missing address or id becomes an empty string, which IsSetUp reads as not set up; a missing
// folder keeps the default. The timeout is not a setting and stays at its default.
SheetDownloadSettings SheetDownloadSettings::FromSettings(const ApplicationNamespace::GameSettings& settings) {
    SheetDownloadSettings result;
    result.ServiceUrl = settings.Text("sheet_service_url").value_or("");
    result.DocumentId = settings.Text("sheet_document_id").value_or("");
    if (const auto folder = settings.Text("sheet_definitions_folder")) {
        result.DefinitionsFolder = *folder;
    }
    return result;
}

SheetDownloader::SheetDownloader(Engine::HttpClient& http, SheetDownloadSettings settings)
    : _http(http), _settings(std::move(settings)) {}

// The callbacks hold this, so the requests still open are cancelled before the members they use
// are gone.
SheetDownloader::~SheetDownloader() {
    for (const std::uint64_t id : _inFlight) {
        _http.Cancel(id);
    }
}

void SheetDownloader::DownloadSheets() {
    if (!IsSetUp()) {
        Corvane::Common::Log::Warning(
            "No sheet to download: the settings sheet_service_url and sheet_document_id must both be set", kTag);
        return;
    }
    // Each request has its own callback, so a sheet that fails does not keep the others from being
    // saved.
    for (const SheetTable& table : kSheetTables) {
        DownloadSheet(_settings.DocumentId, true, std::string(table.File), std::string(table.Sheet));
    }
}

void SheetDownloader::DownloadSheet(std::string_view documentId, bool save, std::string assetName,
                                    std::string sheetName) {
    Engine::WebRequest request;
    request.Method = Engine::HttpMethod::Get;
    request.Url = SheetUrl(_settings.ServiceUrl, documentId, sheetName);
    request.TimeoutSeconds = _settings.TimeoutSeconds;
    // The service answers an export with a redirect to where the file is made.
    request.FollowRedirects = true;
    // The id is known only once Send returns; the answer comes in a later Poll, never inside Send.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = _http.Send(std::move(request), [this, id, save, assetName = std::move(assetName),
                                           sheetName = std::move(sheetName)](const Engine::WebResponse& response) {
        // Each path below ends in one call of Finish; a path without it would leave InFlight above
        // zero.
        if (!response.Succeeded()) {
            const std::string line = "Error downloading: " + response.Error;
            Corvane::Common::Log::Error(line, kTag);
            Finish(*id, sheetName + ": " + line, false);
            return;
        }
        if (!save) {
            Finish(*id, sheetName + ": downloaded", true);
            return;
        }
        const std::string problem = SaveTable(_settings.DefinitionsFolder, assetName, WithoutQuotes(response.Body));
        if (!problem.empty()) {
            Corvane::Common::Log::Error(problem, kTag);
            Finish(*id, sheetName + ": " + problem, false);
            return;
        }
        const std::string path = (_settings.DefinitionsFolder / (assetName + ".csv")).string();
        Corvane::Common::Log::Debug("Saved to " + path, kTag);
        Finish(*id, sheetName + ": saved to " + path, true);
    });
    // This relies on the answer not coming inside Send: Finish would then find no id to remove,
    // and this line would add one that nothing takes out.
    _inFlight.push_back(*id);
}

void SheetDownloader::Finish(std::uint64_t id, std::string outcome, bool saved) {
    _inFlight.erase(std::remove(_inFlight.begin(), _inFlight.end(), id), _inFlight.end());
    _outcomes.push_back(std::move(outcome));
    if (saved) {
        ++_saved;
    } else {
        ++_failed;
    }
}

}  // namespace Game::Tools
