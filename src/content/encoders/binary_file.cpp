/*
 * Moves whole byte buffers to and from disk and reports failure through the return value.
 */
#include "content/encoders/binary_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Content {

bool BinaryFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target(path);
    if (target.has_parent_path()) {
        // The error is not tested here: without the directory the temporary file cannot open, and
        // the flush check below returns false.
        fs::create_directories(target.parent_path(), error);
    }
    const fs::path temporary = fs::path(path + ".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            // Closed before removal, since some platforms refuse to delete an open file.
            out.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> BinaryFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // An empty file gives an empty vector, unlike the nullopt for one that cannot be opened.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace Content
