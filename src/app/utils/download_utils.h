// Fetching a file over the engine's web requests into the player's data folder. The file at the path
// changes only when a request succeeds: the answer is written to a temporary file beside it and renamed
// into place, so a failed, timed-out or half-written download leaves the old file byte for byte.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/net/http_client.h"

namespace Engine {
class IClock;
}

namespace Utils {

class DownloadUtils {
public:
    static constexpr double kTimeoutSeconds = 10.0;
    // True when the file at the path now holds the downloaded bytes.
    using Completion = std::function<void(bool replaced)>;

    // Asks for "<url>?=<ticks of the local time>" (every request differs, so no cache answers it) and
    // returns at once; the answer is written, and onDone called, inside a later http.Poll(). Nothing
    // blocks a frame.
    static Engine::HttpClient::RequestId DownloadFile(Engine::HttpClient& http, const Engine::IClock& clock,
                                                      std::string_view url, const std::filesystem::path& path,
                                                      Completion onDone = {},
                                                      double timeoutSeconds = kTimeoutSeconds);

    // Writes bytes to a temporary file beside `path`, then renames it over `path`. False (with an error
    // line) when anything fails on the way; `path` is then as it was.
    static bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace Utils
