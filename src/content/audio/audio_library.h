// Every clip the game plays: the interface and train sounds, made at start-up, and the music, which
// the game makes while it runs (BackgroundMusic) and the asset export makes all at once.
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
    };

    // The interface sounds, then the train's (each made on its own core where there are several).
    static std::vector<AudioClipData> GenerateEffects();

    // Every music track in catalog order, composed side by side.
    static std::vector<AudioClipData> ComposeMusic(Timings* timings = nullptr);

    // Effects, then music.
    static std::vector<AudioClipData> MakeAll(Timings* timings = nullptr);

    // Earlier versions of the game kept the composed music as WAV files under
    // "<dataFolder>/cache/audio-v<n>", beside the saves: removes those folders, and the cache folder
    // when nothing else is in it. Anything else is left alone; what cannot be removed stays, unsaid.
    static void RemoveStoredMusic(const std::string& dataFolder);
};

}  // namespace Content
