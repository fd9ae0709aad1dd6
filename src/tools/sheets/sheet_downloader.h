// Fetches the authoring spreadsheet's sheets as CSV over the engine's web requests, without blocking a
// frame: the requests move on in HttpClient::Poll, and each answer is written when it arrives. The
// service address and the document id are settings (the id is never logged, nor the address that
// holds it).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ApplicationNamespace {
class GameSettings;
}

namespace Engine {
class HttpClient;
}

namespace Game::Tools {

struct SheetDownloadSettings {
    // The spreadsheet service's address (scheme and host); empty: not set up.
    std::string ServiceUrl;
    // The shared spreadsheet's identifier; empty: not set up.
    std::string DocumentId;
    // Where the tables are written; relative to the working folder, like the game's own start.
    std::filesystem::path DefinitionsFolder = "resources/definitions";
    double TimeoutSeconds = 30.0;

    // "sheet_service_url", "sheet_document_id", "sheet_definitions_folder".
    static SheetDownloadSettings FromSettings(const ApplicationNamespace::GameSettings& settings);
};

class SheetDownloader {
public:
    // http is not owned and must outlive the downloader; its Poll is the caller's.
    SheetDownloader(Engine::HttpClient& http, SheetDownloadSettings settings);
    // Requests still in flight are cancelled: their answers would write into a folder nobody watches.
    ~SheetDownloader();
    SheetDownloader(const SheetDownloader&) = delete;
    SheetDownloader& operator=(const SheetDownloader&) = delete;

    // The seven sheets at once, in table order. Nothing (and a warning) without a service address or a
    // document id.
    void DownloadSheets();
    // One sheet: the request for documentId's sheet (or its first sheet for an empty name); when saving,
    // the answer without quotes goes to the definitions folder as assetName.csv through SaveTable.
    void DownloadSheet(std::string_view documentId, bool save, std::string assetName, std::string sheetName);

    std::size_t InFlight() const { return _inFlight.size(); }
    // Since the downloader was made.
    int Saved() const { return _saved; }
    int Failed() const { return _failed; }
    // The last line of each finished download, newest last (for the panel).
    const std::vector<std::string>& Outcomes() const { return _outcomes; }
    const SheetDownloadSettings& Settings() const { return _settings; }
    bool IsSetUp() const { return !_settings.ServiceUrl.empty() && !_settings.DocumentId.empty(); }

private:
    void Finish(std::uint64_t id, std::string outcome, bool saved);

    Engine::HttpClient& _http;
    SheetDownloadSettings _settings;
    std::vector<std::uint64_t> _inFlight;
    std::vector<std::string> _outcomes;
    int _saved = 0;
    int _failed = 0;
};

}  // namespace Game::Tools
