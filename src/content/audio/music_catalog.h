// The game's music: which tracks exist, how each is made, and the playlists the music player rotates
// through (in play order).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Content {

enum class MusicMood {
    Calm,  // daytime: major keys, a light pulse
    Dusk,  // evening: minor keys, slower, no drum
};

enum class MusicMode { Ionian, Lydian, Dorian, Aeolian };

struct MusicTrack {
    std::string Name;
    uint64_t Seed = 0;  // picks the progression, patterns and melody
    MusicMood Mood = MusicMood::Calm;
    int RootNote = 60;  // MIDI note of the key's tonic, in the register of the pads
    MusicMode Mode = MusicMode::Ionian;
    int Bpm = 80;
};

struct MusicPlaylist {
    std::string Name;
    std::vector<std::string> ClipNames;
};

class MusicCatalog {
public:
    static const std::vector<MusicTrack>& Tracks();
    // "Calm" (Music_Calm_1 to 3), then "Dusk" (Music_Dusk_1 to 3).
    static const std::vector<MusicPlaylist>& Playlists();
    // Null for a name that is not a music track.
    static const MusicTrack* Find(std::string_view name);
};

}  // namespace Content
