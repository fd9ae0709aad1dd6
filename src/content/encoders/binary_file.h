// Whole-file reads and writes of bytes, written beside the target and renamed into place so that a
// reader never sees half a file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Content {

class BinaryFile {
public:
    static bool Write(const std::string& path, std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> Read(const std::string& path);
};

}  // namespace Content
