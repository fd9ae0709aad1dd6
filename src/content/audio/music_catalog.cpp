/*
 * Builds the track and playlist tables as function-local statics on first use and hands them out
 * by const reference, with playlists naming tracks as plain strings, so a track renamed in one
 * table must be renamed in the other.
 */
#include "content/audio/music_catalog.h"

namespace Content {

const std::vector<MusicTrack>& MusicCatalog::Tracks() {
    // Keys and tempos are set by hand so that neighbouring tracks never sound alike; the seed does
    // the rest.
    static const std::vector<MusicTrack> tracks = {
        {"Music_Calm_1", 1001, MusicMood::Calm, 60, MusicMode::Ionian, 80},
        {"Music_Calm_2", 1002, MusicMood::Calm, 55, MusicMode::Lydian, 74},
        {"Music_Calm_3", 1003, MusicMood::Calm, 53, MusicMode::Ionian, 86},
        {"Music_Dusk_1", 2001, MusicMood::Dusk, 57, MusicMode::Aeolian, 66},
        {"Music_Dusk_2", 2002, MusicMood::Dusk, 55, MusicMode::Dorian, 62},
        {"Music_Dusk_3", 2003, MusicMood::Dusk, 52, MusicMode::Aeolian, 70},
    };
    return tracks;
}

const std::vector<MusicPlaylist>& MusicCatalog::Playlists() {
    static const std::vector<MusicPlaylist> playlists = {
        {"Calm", {"Music_Calm_1", "Music_Calm_2", "Music_Calm_3"}},
        {"Dusk", {"Music_Dusk_1", "Music_Dusk_2", "Music_Dusk_3"}},
    };
    return playlists;
}

// Compares whole names, case included, one track after another. The result points into the static
// table, so it stays valid until the program exits and the caller must not free it.
const MusicTrack* MusicCatalog::Find(std::string_view name) {
    for (const MusicTrack& track : Tracks()) {
        if (track.Name == name) {
            return &track;
        }
    }
    return nullptr;
}

}  // namespace Content
