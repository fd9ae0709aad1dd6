/*
 * Runs the separate makers of effects and music across the cores and gathers their clips in a
 * fixed order, whichever finishes first. MakeAll joins the two lists, finishing the effects before
 * the music starts so that their timings do not overlap. RemoveStoredMusic stands apart from this
 * and only clears old folders from the disk.
 */
#include "content/audio/audio_library.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string_view>
#include <system_error>

#include "content/audio/interface_sounds.h"
#include "content/audio/music_catalog.h"
#include "content/audio/music_composer.h"
#include "content/audio/train_sounds.h"
#include "engine/core/parallel_for.h"
#include "engine/core/stopwatch.h"

namespace Content {

namespace {

constexpr std::string_view kStoredMusicPrefix = "audio-v";

}  // namespace

std::vector<AudioClipData> AudioLibrary::GenerateEffects() {
    const std::vector<std::function<AudioClipData()>> makers = {
        InterfaceSounds::PopupOpen, InterfaceSounds::PopupClose, InterfaceSounds::Click,
        InterfaceSounds::Tab,       InterfaceSounds::Toggle,     InterfaceSounds::Denied,
        InterfaceSounds::Reward,    InterfaceSounds::RewardEpic, InterfaceSounds::RewardLegendary,
        TrainSounds::SteamHorn,     TrainSounds::DieselHorn,
        TrainSounds::ElectricHorn,  TrainSounds::SteamRide,      TrainSounds::DieselRide,
        TrainSounds::ElectricRide,
    };
    // Sized up front because the parallel calls each assign their own existing element; growing
    // the vector from several threads would be a data race.
    std::vector<AudioClipData> clips(makers.size());
    Engine::ParallelFor(makers.size(), [&](size_t i) { clips[i] = makers[i](); });
    return clips;
}

std::vector<AudioClipData> AudioLibrary::ComposeMusic(Timings* timings) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<MusicTrack>& tracks = MusicCatalog::Tracks();
    std::vector<AudioClipData> clips(tracks.size());
    Engine::ParallelFor(tracks.size(), [&](size_t i) { clips[i] = MusicComposer::Compose(tracks[i]); });
    if (timings) {
        timings->MusicMs = Engine::MillisecondsSince(start);
        timings->MusicComposed = static_cast<int>(clips.size());
    }
    return clips;
}

std::vector<AudioClipData> AudioLibrary::MakeAll(Timings* timings) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<AudioClipData> clips = GenerateEffects();
    if (timings) {
        timings->EffectsMs = Engine::MillisecondsSince(start);
    }
    std::vector<AudioClipData> music = ComposeMusic(timings);
    // Moves the clips, so their sample buffers change owner instead of being copied.
    clips.insert(clips.end(), std::make_move_iterator(music.begin()), std::make_move_iterator(music.end()));
    return clips;
}

void AudioLibrary::RemoveStoredMusic(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    // An empty folder would turn the path below into a relative "cache", and the clean-up would
    // then work in the current directory.
    if (dataFolder.empty()) {
        return;
    }
    const fs::path cache = fs::path(dataFolder) / "cache";
    // The filesystem calls given this variable report failure through it instead of throwing. If
    // the folder cannot be opened, the iterator starts at its end and the loop is skipped.
    std::error_code error;
    if (!fs::is_directory(cache, error)) {
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(cache, error)) {
        // Both tests must hold: a folder "audio-v3" goes, while a plain file of that name or a
        // folder "audio" stays.
        if (entry.is_directory(error) && entry.path().filename().string().starts_with(kStoredMusicPrefix)) {
            fs::remove_all(entry.path(), error);
        }
    }
    // On an error is_empty answers false, so a folder that cannot be checked is kept.
    if (fs::is_empty(cache, error)) {
        fs::remove(cache, error);
    }
}

}  // namespace Content
