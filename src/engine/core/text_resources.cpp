/*
 * Finds shipped text below a root folder and reads it whole. The root is set up on first use from
 * the environment, else from the path compiled in, and SetRoot replaces it for later loads.
 */
#include "engine/core/text_resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef DOZELINE_RESOURCE_DIR
#define DOZELINE_RESOURCE_DIR "resources"
#endif

namespace Engine {
namespace {

std::string DefaultRoot() {
    const char* env = std::getenv("DOZELINE_RESOURCES");
    return env != nullptr && *env != '\0' ? std::string(env) : std::string(DOZELINE_RESOURCE_DIR);
}

std::string& RootSlot() {
    static std::string root = DefaultRoot();
    return root;
}

}  // namespace

const std::string& TextResources::Root() { return RootSlot(); }

void TextResources::SetRoot(std::string root) { RootSlot() = root.empty() ? DefaultRoot() : std::move(root); }

std::optional<std::string> TextResources::Load(std::string_view path) {
    const std::string base = Root() + "/" + std::string(path);
    // The order decides when several files share a name: .csv wins over .json.
    for (const char* ext : {".csv", ".json", ".txt", ""}) {
        if (auto text = ReadFileText(base + ext)) {
            return text;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadFileText(const std::string& path) {
    std::error_code error;
    // A folder can match the empty extension; it is turned away here, since opening one as a
    // stream may succeed.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace Engine
