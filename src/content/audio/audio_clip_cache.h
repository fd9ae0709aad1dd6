// Generated clips kept on disk between runs (as WAV files in one folder), so that the long music
// tracks are composed once per content version instead of at every start.
#pragma once

#include <optional>
#include <string>

#include "content/encoders/audio_clip_data.h"

namespace Content {

class AudioClipCache {
public:
    // The folder holds one content version only; the caller puts the version in its name.
    explicit AudioClipCache(std::string folder) : _folder(std::move(folder)) {}

    // The clip stored under `name`, when a readable one of that sample rate is there.
    std::optional<AudioClipData> Load(const std::string& name, int sampleRate) const;
    // False when it could not be written (the game then simply composes again next time).
    bool Store(const AudioClipData& clip) const;

    const std::string& Folder() const { return _folder; }
    std::string PathOf(const std::string& name) const;

private:
    std::string _folder;
};

}  // namespace Content
