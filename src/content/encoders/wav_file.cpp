/*
 * Builds and parses the RIFF/WAVE bytes of a clip in memory, with BinaryFile doing the disk work.
 * Encode lays out its chunks in a fixed order through the Put helpers, while Decode walks whatever
 * chunks it meets and keeps the format, the samples and the loop flag. The clip's name is not
 * stored in the bytes, so a reader passes it in.
 */
#include "content/encoders/wav_file.h"

#include <cstring>

#include "content/encoders/binary_file.h"

namespace Content {

namespace {

// Low byte first, as WAV requires; bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// The Get helpers and HasTag do no bounds checks, so Decode tests the sizes before it calls them.
uint32_t Get16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8);
}

uint32_t Get32(std::span<const uint8_t> bytes, size_t at) {
    return Get16(bytes, at) | (Get16(bytes, at + 2) << 16);
}

bool HasTag(std::span<const uint8_t> bytes, size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

constexpr uint32_t kSamplerChunkSize = 36 + 24;  // header fields plus one loop

}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioClipData& clip) {
    const uint32_t dataSize = static_cast<uint32_t>(clip.Samples.size() * 2);
    // The 8 is the chunk's tag and size field, which count toward the file but not toward the
    // chunk's own size.
    const uint32_t samplerSize = clip.Loop ? 8 + kSamplerChunkSize : 0;
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize + samplerSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 and not 44. Two samples
    // without a loop give 40 here and 48 bytes in all; a loop adds 68.
    Put32(out, 36 + dataSize + samplerSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(clip.SampleRate));
    Put32(out, static_cast<uint32_t>(clip.SampleRate) * 2);
    Put16(out, 2);  // bytes per frame
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (int16_t sample : clip.Samples) {
        Put16(out, static_cast<uint16_t>(sample));
    }
    if (clip.Loop) {
        PutTag(out, "smpl");
        Put32(out, kSamplerChunkSize);
        Put32(out, 0);  // manufacturer
        Put32(out, 0);  // product
        // Nanoseconds per sample, rounded down: 44100 Hz gives 22675.
        Put32(out, clip.SampleRate > 0 ? 1000000000u / static_cast<uint32_t>(clip.SampleRate) : 0);
        Put32(out, 60);  // MIDI unity note
        Put32(out, 0);   // pitch fraction
        Put32(out, 0);   // SMPTE format
        Put32(out, 0);   // SMPTE offset
        Put32(out, 1);   // one loop
        Put32(out, 0);   // no extra sampler data
        Put32(out, 0);   // cue point id
        Put32(out, 0);   // forward loop
        Put32(out, 0);   // first sample
        // The end point is inclusive, so 100 samples loop from 0 to 99.
        Put32(out, clip.Samples.empty() ? 0 : static_cast<uint32_t>(clip.Samples.size() - 1));  // last sample
        Put32(out, 0);                                                                          // fraction
        Put32(out, 0);  // play forever
    }
    return out;
}

std::optional<AudioClipData> WavFile::Decode(std::span<const uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    AudioClipData clip;
    clip.Name = std::move(name);
    bool haveFormat = false;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Get32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap.
        if (size > bytes.size() - body) {
            return std::nullopt;  // a chunk runs past the end: the file was cut short
        }
        if (HasTag(bytes, at, "fmt ")) {
            if (size < 16 || Get16(bytes, body) != 1 || Get16(bytes, body + 2) != 1 ||
                Get16(bytes, body + 14) != 16) {
                return std::nullopt;
            }
            clip.SampleRate = static_cast<int>(Get32(bytes, body + 4));
            // A rate of 0, or one that turns negative as an int, counts as no format.
            haveFormat = clip.SampleRate > 0;
        } else if (HasTag(bytes, at, "data")) {
            clip.Samples.resize(size / 2);
            for (size_t i = 0; i < clip.Samples.size(); ++i) {
                clip.Samples[i] = static_cast<int16_t>(static_cast<uint16_t>(Get16(bytes, body + 2 * i)));
            }
            haveData = true;
        } else if (HasTag(bytes, at, "smpl")) {
            // The loop count lies 28 bytes into the body; the loop's own start and end are not
            // read.
            clip.Loop = size >= 36 && Get32(bytes, body + 28) > 0;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    // Tested after the walk, so the chunks may come in either order.
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return clip;
}

bool WavFile::Write(const std::string& path, const AudioClipData& clip) {
    return BinaryFile::Write(path, Encode(clip));
}

std::optional<AudioClipData> WavFile::Read(const std::string& path, std::string name) {
    const std::optional<std::vector<uint8_t>> bytes = BinaryFile::Read(path);
    if (!bytes) {
        return std::nullopt;
    }
    return Decode(*bytes, std::move(name));
}

}  // namespace Content
