// The process-wide default fonts and where the shipped font files are found.
#include "engine/ui/default_fonts.h"

#include <cstdlib>
#include <filesystem>
#include <future>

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
    // Being read on a worker (PrepareShipped); invalid when not, or when the file was not there.
    std::future<std::unique_ptr<Font>> reading;
};

struct State {
    Slot regular;
    Slot bold;
    uint64_t generation = 1;
    // Set from PrepareShipped until LoadShipped takes what it started; the folder it was asked for.
    bool prepared = false;
    std::string preparedFolder;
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

std::string PathOf(std::string_view relative, std::string_view folder) {
    return folder.empty() ? DefaultFonts::FindResourceFile(relative) : Join(folder, FileName(relative));
}

// Starts reading one face on a worker, unless it is loaded, tried, being read or not there.
void StartReading(FontStyle style, std::string_view relative, std::string_view folder) {
    Slot& slot = SlotOf(style);
    if (slot.font != nullptr || slot.attempted || slot.reading.valid()) {
        return;
    }
    const std::string path = PathOf(relative, folder);
    if (IsFile(path)) {
        slot.reading = std::async(std::launch::async, [path] { return Font::LoadFile(path); });
    }
}

// Takes what the worker read, or reports the file missing; each face once until Reset.
void LoadInto(FontStyle style, std::string_view relative, std::string_view folder) {
    Slot& slot = SlotOf(style);
    if (slot.font != nullptr || slot.attempted) {
        return;
    }
    slot.attempted = true;
    if (!slot.reading.valid()) {
        Logger::Write(LogType::Error, "Font '" + std::string(relative) + "' was not found" +
                                          (folder.empty() ? std::string() : " in " + std::string(folder)) +
                                          "; labels fall back to plain boxes");
        return;
    }
    // A broken file is reported by the reader itself.
    if (std::unique_ptr<Font> font = slot.reading.get()) {
        slot.font = std::move(font);
        ++Defaults().generation;
    }
}

// Waits for a face still being read and drops it.
void DropReading(Slot& slot) {
    if (slot.reading.valid()) {
        slot.reading.wait();
        slot.reading = {};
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

void DefaultFonts::PrepareShipped(std::string_view folder) {
    State& state = Defaults();
    if (state.prepared) {
        return;
    }
    state.prepared = true;
    state.preparedFolder = std::string(folder);
    StartReading(FontStyle::Normal, kRegularFile, folder);
    StartReading(FontStyle::Bold, kBoldFile, folder);
}

void DefaultFonts::FinishPreparing() {
    for (Slot* slot : {&Defaults().regular, &Defaults().bold}) {
        if (!slot->reading.valid()) {
            continue;
        }
        if (std::unique_ptr<Font> font = slot->reading.get()) {
            slot->font = std::move(font);
            ++Defaults().generation;
        }
        slot->attempted = true;
    }
}

bool DefaultFonts::LoadShipped(std::string_view folder) {
    State& state = Defaults();
    if (state.prepared && state.preparedFolder != folder) {
        // Read from elsewhere than asked now: not what this call wants.
        DropReading(state.regular);
        DropReading(state.bold);
    }
    state.prepared = false;
    state.preparedFolder.clear();
    StartReading(FontStyle::Normal, kRegularFile, folder);
    StartReading(FontStyle::Bold, kBoldFile, folder);
    LoadInto(FontStyle::Normal, kRegularFile, folder);
    LoadInto(FontStyle::Bold, kBoldFile, folder);
    return state.regular.font != nullptr;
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
    DropReading(slot);
    slot.font = std::move(font);
    slot.attempted = true;
    ++Defaults().generation;
}

void DefaultFonts::Reset() {
    State& state = Defaults();
    DropReading(state.regular);
    DropReading(state.bold);
    state.regular = Slot();
    state.bold = Slot();
    state.prepared = false;
    state.preparedFolder.clear();
    ++state.generation;
}

uint64_t DefaultFonts::Generation() {
    return Defaults().generation;
}

}  // namespace Engine::UI
