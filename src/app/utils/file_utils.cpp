/*
 * Computes SHA-1 digests of files and builds paths in the persistent data folder. The digest is
 * fed chunk by chunk, so memory use stays at one buffer whatever the file's size. Every failure
 * yields an absent value; a path that is not a regular file does so without a log line, while
 * later failures are logged.
 */
#include "app/utils/file_utils.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/paths.h"
#include "framework/log.h"

namespace Utils {
namespace {

using Corvane::Common::Log;

constexpr std::string_view kLogTag = "FileUtils";
// Large enough to read a definition table or an asset bundle in a handful of calls.
constexpr size_t kChunkSize = 64 * 1024;

// Lets unique_ptr free the OpenSSL context on each of the early returns below.
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Logs and returns the absent value in one step, so a failing caller can simply return this call.
std::optional<std::string> Unreadable(const std::filesystem::path& path) {
    Log::Warning(fmt::format("Could not read file for checksum! path={}", path.string()), kLogTag);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FileUtils::SHA1Checksum(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Unreadable(path);
    }
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1) {
        Log::Error("SHA-1 digest is not available", kLogTag);
        return std::nullopt;
    }
    std::vector<char> buffer(kChunkSize);
    // The last read usually comes up short and sets both eof and fail, yet gcount still tells how
    // many bytes arrived. They are hashed before the loop condition ends the loop.
    while (file) {
        file.read(buffer.data(), buffer.size());
        const std::streamsize count = file.gcount();
        if (count > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(count)) != 1) {
            return Unreadable(path);
        }
    }
    // The loop also ends on a read error, so only a stream that reached end of file without going
    // bad may produce a digest.
    if (file.bad() || !file.eof()) {
        return Unreadable(path);
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    // Set by EVP_DigestFinal_ex to the bytes actually used, 20 for SHA-1; the rest of the array
    // stays uninitialised and must not be read.
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        return Unreadable(path);
    }
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The padding to two digits matters: byte 0x0a must give "0a", or the text would lose its
        // fixed length.
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

std::string FileUtils::GetPersistentPath(std::string_view fileName) {
    return (std::filesystem::path(Engine::Paths::PersistentDataPath()) / fileName).string();
}

}  // namespace Utils
