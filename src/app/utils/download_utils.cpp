/*
 * Downloads a file and swaps it into place whole. DownloadFile sends the request and returns its
 * id; when the response arrives, the callback passes the body to ReplaceFile, which writes a
 * temporary file, flushes it to disk and renames it over the target. The completion hears whether
 * that swap happened, for failed requests as well as successful ones.
 */
#include "app/utils/download_utils.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <system_error>

#include "engine/core/clock.h"
#include "framework/log.h"

namespace Utils {
namespace {

std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    // The process id separates running processes and the counter separates calls within one, so
    // two downloads to the same path do not share a temporary file.
    static std::atomic<unsigned> counter{0};
    // Beside the target, so the rename stays on one file system and is atomic.
    return path.parent_path() /
           fmt::format(".{}.download-{}-{}", path.filename().string(), ::getpid(), counter.fetch_add(1));
}

}  // namespace

using Corvane::Common::Log;

bool DownloadUtils::ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temporary = TemporaryBeside(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        Log::Error(fmt::format("Cannot write the download beside {}", path.string()));
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at missing or partial content. fflush empties the C library's buffer first, because
    // fsync only covers what the kernel already holds.
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // A statement of its own, so the file is closed even when writing or flushing failed. Closing
    // can itself report a write error, so its result counts as well.
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !flushed || !closed) {
        Log::Error(fmt::format("Cannot write the download beside {}", path.string()));
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error(fmt::format("Cannot put the download in place at {}: {}", path.string(), error.message()));
        // Reuses `error`, which is fine only because its message has already been logged.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

Engine::HttpClient::RequestId DownloadUtils::DownloadFile(Engine::HttpClient& http, const Engine::IClock& clock,
                                                          std::string_view url, const std::filesystem::path& path,
                                                          Completion onDone, double timeoutSeconds) {
    const std::string address = fmt::format("{}?={}", url, clock.LocalNow().Ticks());
    Log::Debug("Downloading file! url=" + address);
    Engine::WebRequest request;
    request.Method = Engine::HttpMethod::Get;
    request.Url = address;
    request.TimeoutSeconds = timeoutSeconds;
    // The callback runs after this function has returned, so it captures its own copies of the
    // address, path and completion rather than references.
    return http.Send(std::move(request), [address, path, onDone = std::move(onDone)](const Engine::WebResponse& response) {
        bool replaced = false;
        if (!response.Succeeded()) {
            Log::Error(fmt::format("Error downloading file! url={} ({})", address, response.Error));
        } else if (ReplaceFile(path, response.Body)) {
            Log::Debug("File downloaded! path=" + path.string());
            replaced = true;
        }
        if (onDone) {
            onDone(replaced);
        }
    });
}

}  // namespace Utils
