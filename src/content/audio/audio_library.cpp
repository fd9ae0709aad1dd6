#include "content/audio/audio_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

#include "content/audio/audio_clip_cache.h"
#include "content/audio/content_version.h"
#include "content/audio/interface_sounds.h"
#include "content/audio/music_catalog.h"
#include "content/audio/music_composer.h"
#include "content/audio/train_sounds.h"
#include "engine/core/logger.h"
#include "engine/core/parallel_for.h"
#include "engine/core/paths.h"

namespace Content {

namespace {

constexpr std::string_view kCachePrefix = "audio-v";

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Old caches only take room once the content has changed.
void RemoveOtherVersions(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path current(folder);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(current.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(error) && name.starts_with(kCachePrefix) && entry.path() != current) {
            fs::remove_all(entry.path(), error);
        }
    }
}

}  // namespace

std::vector<AudioClipData> AudioLibrary::GenerateEffects() {
    const std::vector<std::function<AudioClipData()>> makers = {
        InterfaceSounds::PopupOpen, InterfaceSounds::PopupClose, InterfaceSounds::Click,
        InterfaceSounds::Tab,       InterfaceSounds::Toggle,     InterfaceSounds::Denied,
        InterfaceSounds::Reward,    TrainSounds::SteamHorn,      TrainSounds::DieselHorn,
        TrainSounds::ElectricHorn,  TrainSounds::SteamRide,      TrainSounds::DieselRide,
        TrainSounds::ElectricRide,
    };
    std::vector<AudioClipData> clips(makers.size());
    Engine::ParallelFor(makers.size(), [&](size_t i) { clips[i] = makers[i](); });
    return clips;
}

std::vector<AudioClipData> AudioLibrary::LoadMusic(const std::string& cacheFolder, Timings* timings) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<MusicTrack>& tracks = MusicCatalog::Tracks();
    const std::optional<AudioClipCache> cache =
        cacheFolder.empty() ? std::nullopt : std::optional<AudioClipCache>(AudioClipCache(cacheFolder));
    std::vector<AudioClipData> clips(tracks.size());
    std::vector<char> composed(tracks.size(), 0);
    Engine::ParallelFor(tracks.size(), [&](size_t i) {
        if (cache) {
            if (std::optional<AudioClipData> stored =
                    cache->Load(tracks[i].Name, MusicComposer::kSampleRate)) {
                clips[i] = std::move(*stored);
                return;
            }
        }
        clips[i] = MusicComposer::Compose(tracks[i]);
        composed[i] = 1;
    });
    bool storedAny = false;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (!cache || !composed[i]) {
            continue;
        }
        if (cache->Store(clips[i])) {
            storedAny = true;
        } else {
            Engine::Logger::Write(Engine::LogType::Warning, fmt::format("[Audio] Could not store {} in {}",
                                                                        clips[i].Name, cache->Folder()));
        }
    }
    if (storedAny) {
        RemoveOtherVersions(cacheFolder);
    }
    if (timings) {
        timings->MusicMs = MillisecondsSince(start);
        timings->MusicComposed = static_cast<int>(std::count(composed.begin(), composed.end(), 1));
        timings->MusicFromCache = static_cast<int>(clips.size()) - timings->MusicComposed;
    }
    return clips;
}

std::vector<AudioClipData> AudioLibrary::LoadAll(const std::string& cacheFolder, Timings* timings) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<AudioClipData> clips = GenerateEffects();
    if (timings) {
        timings->EffectsMs = MillisecondsSince(start);
    }
    std::vector<AudioClipData> music = LoadMusic(cacheFolder, timings);
    clips.insert(clips.end(), std::make_move_iterator(music.begin()), std::make_move_iterator(music.end()));
    return clips;
}

std::string AudioLibrary::DefaultCacheFolder() {
    return (std::filesystem::path(Engine::Paths::PersistentDataPath()) / "cache" /
            fmt::format("{}{}", kCachePrefix, kContentVersion))
        .string();
}

}  // namespace Content
