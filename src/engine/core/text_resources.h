// Text shipped with the game under resources/, found by path without extension ("definitions/main").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class TextResources {
public:
    // The folder holding the shipped resources: $DOZELINE_RESOURCES, else the one the build points at.
    static const std::string& Root();
    // Replaces the folder (tests, the table check's --dir); an empty text restores the default.
    static void SetRoot(std::string root);

    // Loads "<root>/<path>.<ext>" for the first extension that exists (.csv, .json, .txt, or none).
    static std::optional<std::string> Load(std::string_view path);
};

// Reads a whole file; nothing when it cannot be opened.
std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace Engine
