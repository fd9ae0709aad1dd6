// File helpers: content digests and paths in the player's data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Utils {

class FileUtils {
public:
    // The SHA-1 digest of the file's bytes as 40 lower-case hexadecimal digits, read in chunks. Absent
    // when there is no regular file at `path`, and (with a warning) when it cannot be read to the end:
    // a digest of part of a file would look valid.
    static std::optional<std::string> SHA1Checksum(const std::filesystem::path& path);

    // `fileName` inside the player's data folder (an absolute `fileName` stays as it is).
    static std::string GetPersistentPath(std::string_view fileName);
};

}  // namespace Utils
