// Every clip the game plays: the interface and train sounds, made at start-up, and the music,
// composed once and then read back from a cache folder.
#pragma once

#include <string>
#include <vector>

#include "content/encoders/audio_clip_data.h"

namespace Content {

class AudioLibrary {
public:
    struct Timings {
        double EffectsMs = 0.0;
        double MusicMs = 0.0;
        int MusicComposed = 0;
        int MusicFromCache = 0;
    };

    // The interface sounds, then the train's (each made on its own core where there are several).
    static std::vector<AudioClipData> GenerateEffects();

    // Every music track in catalog order. With a cache folder, a track stored there is read back and a
    // missing one is composed and stored; without one (empty text) all are composed. Composing runs
    // the tracks side by side.
    static std::vector<AudioClipData> LoadMusic(const std::string& cacheFolder, Timings* timings = nullptr);

    // Effects, then music.
    static std::vector<AudioClipData> LoadAll(const std::string& cacheFolder, Timings* timings = nullptr);

    // "<player data folder>/cache/audio-v<content version>". Caches of other versions beside it are
    // removed the first time this version stores a clip.
    static std::string DefaultCacheFolder();
};

}  // namespace Content
