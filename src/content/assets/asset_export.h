// Writes every generated asset to a folder, for people and tools to look at and listen to: the
// atlas as PNG with its rectangles as JSON, every clip as WAV, and the music's playlists as JSON.
#pragma once

#include <ostream>
#include <string>

namespace Content {

// Into `dir` (created when missing): Atlas/MainSpriteAtlas.png and .json, AudioClips/<clip>.wav,
// AudioClips/playlists.json. Prints each file and how long generating took to `out`. Returns 0 when
// everything was written, 1 otherwise (after saying which file failed).
int ExportAssets(const std::string& dir, std::ostream& out);

}  // namespace Content
