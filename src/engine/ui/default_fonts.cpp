// The process-wide default fonts and where the shipped font files are found.
#include "engine/ui/default_fonts.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/logger.h"
#include "engine/core/text_resources.h"

#ifndef DOZELINE_BUILD_RESOURCE_DIR
#define DOZELINE_BUILD_RESOURCE_DIR "resources"
#endif

namespace Engine::UI {

namespace {

// Where Debian's fonts-dejavu-core puts them: the last place looked, for a game run from elsewhere.
constexpr std::string_view kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

struct Slot {
    std::unique_ptr<Font> font;
    bool attempted = false;
};

struct State {
    Slot regular;
    Slot bold;
    uint64_t generation = 1;
};

State& Defaults() {
    static State state;
    return state;
}

Slot& SlotOf(FontStyle style) {
    return style == FontStyle::Bold ? Defaults().bold : Defaults().regular;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string FileName(std::string_view path) {
    return std::filesystem::path(path).filename().string();
}

std::string Join(std::string_view folder, std::string_view name) {
    return (std::filesystem::path(folder) / std::filesystem::path(name)).string();
}

void LoadInto(FontStyle style, std::string_view relative, std::string_view folder) {
    Slot& slot = SlotOf(style);
    if (slot.font != nullptr || slot.attempted) {
        return;
    }
    slot.attempted = true;
    const std::string path =
        folder.empty() ? DefaultFonts::FindResourceFile(relative) : Join(folder, FileName(relative));
    if (!IsFile(path)) {
        Logger::Write(LogType::Error, "Font '" + std::string(relative) + "' was not found" +
                                          (folder.empty() ? std::string() : " in " + std::string(folder)) +
                                          "; labels fall back to plain boxes");
        return;
    }
    if (std::unique_ptr<Font> font = Font::LoadFile(path)) {
        slot.font = std::move(font);
        ++Defaults().generation;
    }
}

}  // namespace

const Font* DefaultFonts::Get(FontStyle style) {
    const Slot& slot = SlotOf(style);
    if (slot.font != nullptr) {
        return slot.font.get();
    }
    return Defaults().regular.font.get();
}

bool DefaultFonts::LoadShipped(std::string_view folder) {
    LoadInto(FontStyle::Normal, kRegularFile, folder);
    LoadInto(FontStyle::Bold, kBoldFile, folder);
    return Defaults().regular.font != nullptr;
}

std::string DefaultFonts::FindResourceFile(std::string_view path) {
    const char* override = std::getenv("DOZELINE_FONTS");
    const std::string candidates[] = {
        override != nullptr && *override != '\0' ? Join(override, FileName(path)) : std::string(),
        Join(TextResources::Root(), path),
        Join(DOZELINE_BUILD_RESOURCE_DIR, path),
        Join(kSystemFontFolder, FileName(path)),
    };
    for (const std::string& candidate : candidates) {
        if (IsFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

void DefaultFonts::Set(FontStyle style, std::unique_ptr<Font> font) {
    Slot& slot = SlotOf(style);
    slot.font = std::move(font);
    slot.attempted = true;
    ++Defaults().generation;
}

void DefaultFonts::Reset() {
    State& state = Defaults();
    state.regular = Slot();
    state.bold = Slot();
    ++state.generation;
}

uint64_t DefaultFonts::Generation() {
    return Defaults().generation;
}

}  // namespace Engine::UI
