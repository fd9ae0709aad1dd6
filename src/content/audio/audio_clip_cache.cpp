/*
 * Keeps each clip as a WAV file named after it, with Load and Store agreeing on the place through
 * PathOf.
 */
#include "content/audio/audio_clip_cache.h"

#include <filesystem>

#include "content/encoders/wav_file.h"

namespace Content {

std::string AudioClipCache::PathOf(const std::string& name) const {
    return (std::filesystem::path(_folder) / (name + ".wav")).string();
}

std::optional<AudioClipData> AudioClipCache::Load(const std::string& name, int sampleRate) const {
    std::optional<AudioClipData> clip = WavFile::Read(PathOf(name), name);
    // A clip with another sample rate or no samples counts as absent, just like an unreadable one.
    if (!clip || clip->SampleRate != sampleRate || clip->Samples.empty()) {
        return std::nullopt;
    }
    return clip;
}

bool AudioClipCache::Store(const AudioClipData& clip) const {
    return WavFile::Write(PathOf(clip.Name), clip);
}

}  // namespace Content
