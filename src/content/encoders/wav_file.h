// WAV files of 16-bit mono PCM: how clips leave the game (export) and come back (the clip cache).
// A looping clip carries a sampler chunk with one loop over the whole clip, which audio tools read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/encoders/audio_clip_data.h"

namespace Content {

class WavFile {
public:
    static std::vector<uint8_t> Encode(const AudioClipData& clip);
    // Absent unless the bytes are a complete 16-bit mono PCM WAV; the clip takes `name`.
    static std::optional<AudioClipData> Decode(std::span<const uint8_t> bytes, std::string name);

    // False (and nothing half written left behind) when the file cannot be written.
    static bool Write(const std::string& path, const AudioClipData& clip);
    static std::optional<AudioClipData> Read(const std::string& path, std::string name);
};

}  // namespace Content
