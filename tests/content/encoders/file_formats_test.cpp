// WAV and PNG as written: headers a reader expects, contents that read back unchanged, and damaged
// files refused rather than half read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "content/content_test_support.h"
#include "content/encoders/binary_file.h"
#include "content/encoders/png_file.h"
#include "content/encoders/wav_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

using Content::AudioClipData;
using Content::PngFile;
using Content::WavFile;

// WAV stores its numbers lowest byte first. The top byte is cast before the shift because a byte
// of 128 or more moved up 24 bits would not fit the int it is promoted to. Nothing here checks the
// range, so callers assert the size first.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}
// PNG stores its numbers highest byte first, the reverse of U32: the bytes 0, 0, 0, 7 give 7 here.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Seven samples make 14 bytes of data. They include both ends of the 16-bit range, so clipping or
// a lost sign would show when they are read back.
AudioClipData SmallClip(bool loop) {
    AudioClipData clip;
    clip.Name = "test";
    clip.SampleRate = 22050;
    clip.Samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    clip.Loop = loop;
    return clip;
}

TEST(WavFile, WritesSixteenBitMonoPcmHeader) {
    const std::vector<uint8_t> bytes = WavFile::Encode(SmallClip(false));
    // 44 is 12 bytes of RIFF header, 24 of the format chunk and 8 of the data chunk's header. The
    // size is asserted because the reads below index without a check.
    ASSERT_EQ(bytes.size(), 44u + 14u);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 58 - 8 = 50.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1u) << "PCM";
    EXPECT_EQ(U16(bytes, 22), 1u) << "mono";
    EXPECT_EQ(U32(bytes, 24), 22050u);
    EXPECT_EQ(U32(bytes, 28), 44100u) << "bytes per second";
    EXPECT_EQ(U16(bytes, 32), 2u) << "block align";
    EXPECT_EQ(U16(bytes, 34), 16u) << "bits";
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), 14u);
    // Sample 4 starts at byte 44 + 8 = 52. Its raw value 0x8000 reads as 32768 until the cast
    // gives it back its sign.
    EXPECT_EQ(static_cast<int16_t>(U16(bytes, 44 + 2 * 4)), -32768);
}

TEST(WavFile, LoopingClipCarriesASamplerLoopOverTheWholeClip) {
    const std::vector<uint8_t> bytes = WavFile::Encode(SmallClip(true));
    // The sampler chunk follows the samples directly: 14 is even, so the data chunk needs no
    // padding byte.
    const size_t smpl = 44 + 14;
    ASSERT_EQ(bytes.size(), smpl + 8 + 60) << "a sampler chunk with one loop ends the file";
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, smpl), "smpl");
    // Past the chunk's 8-byte header come 36 fixed bytes, with the loop count at 28, and then one
    // 24-byte loop record: 36 + 24 = 60.
    EXPECT_EQ(U32(bytes, smpl + 8 + 28), 1u) << "one loop";
    EXPECT_EQ(U32(bytes, smpl + 8 + 36 + 8), 0u) << "loop start";
    // The end is inclusive, so seven samples end at index 6, not 7.
    EXPECT_EQ(U32(bytes, smpl + 8 + 36 + 12), 6u) << "loop end: the last sample";
}

TEST(WavFile, ReadsBackWhatItWrote) {
    for (bool loop : {false, true}) {
        const AudioClipData clip = SmallClip(loop);
        // The name comes from the argument and not from the bytes, which is why "again" is
        // expected and not "test".
        const std::optional<AudioClipData> back = WavFile::Decode(WavFile::Encode(clip), "again");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Name, "again");
        EXPECT_EQ(back->SampleRate, clip.SampleRate);
        EXPECT_EQ(back->Samples, clip.Samples);
        EXPECT_EQ(back->Loop, loop);
    }
    ContentTest::ScratchFolder folder("dz-wav");
    // The scratch folder is fresh, so "nested" does not exist yet and Write has to create it.
    const std::string path = (folder.Path() / "nested" / "clip.wav").string();
    ASSERT_TRUE(WavFile::Write(path, SmallClip(true)));
    const std::optional<AudioClipData> read = WavFile::Read(path, "clip");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Samples, SmallClip(true).Samples);
    EXPECT_FALSE(std::filesystem::exists(path + ".part")) << "the temporary file was renamed into place";
}

TEST(WavFile, RefusesDamagedOrForeignFiles) {
    const std::vector<uint8_t> good = WavFile::Encode(SmallClip(false));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // The data chunk still declares 14 bytes while only 10 are left.
    cases.push_back({"cut inside the samples", std::vector<uint8_t>(good.begin(), good.end() - 4)});
    // 36 bytes end right after the format chunk, so no data chunk follows.
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 36)});
    std::vector<uint8_t> stereo = good;
    stereo[22] = 2;
    cases.push_back({"stereo", stereo});
    std::vector<uint8_t> eightBit = good;
    eightBit[34] = 8;
    cases.push_back({"8-bit", eightBit});
    std::vector<uint8_t> notWave = good;
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    cases.push_back({"not a WAVE", notWave});
    for (const Case& c : cases) {
        EXPECT_FALSE(WavFile::Decode(c.bytes, "x").has_value()) << c.name;
    }
    EXPECT_FALSE(WavFile::Read("/nonexistent/folder/clip.wav", "x").has_value());
}

TEST(PngFile, WritesAPngThatDecodesToTheSamePixels) {
    constexpr int kWidth = 7;
    constexpr int kHeight = 5;
    std::vector<uint8_t> rgba(kWidth * kHeight * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        // 37 is odd, so the 140 bytes all differ: swapped channels, rows or pixels cannot go
        // unnoticed. Alpha varies too.
        rgba[i] = static_cast<uint8_t>(i * 37 % 256);
    }
    const std::vector<uint8_t> png = PngFile::Encode(kWidth, kHeight, rgba);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk, which covers the fixed
    // offsets read below.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    EXPECT_EQ(Tag(png, 12), "IHDR");
    EXPECT_EQ(BigEndian32(png, 16), static_cast<uint32_t>(kWidth));
    EXPECT_EQ(BigEndian32(png, 20), static_cast<uint32_t>(kHeight));

    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels, so the decoded buffer has the layout of rgba
    // whatever the file stores.
    stbi_uc* decoded =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), decoded));
    stbi_image_free(decoded);

    // 7 x 6 pixels need 168 bytes and rgba holds 140.
    EXPECT_THROW(PngFile::Encode(kWidth, kHeight + 1, rgba), std::invalid_argument);
    // An empty buffer does match 0 x 0, so comparing sizes alone would not refuse this one.
    EXPECT_THROW(PngFile::Encode(0, 0, {}), std::invalid_argument);
}

TEST(BinaryFile, ReportsAFolderItCannotWriteTo) {
    ContentTest::ScratchFolder folder("dz-binary");
    const std::filesystem::path blocker = folder.Path() / "file";
    // The unnamed stream closes at the end of the statement, so the file is on disk before Write
    // meets it.
    std::ofstream(blocker) << "x";
    const uint8_t bytes[] = {1, 2, 3};
    // A file stands where the folder would have to be.
    EXPECT_FALSE(Content::BinaryFile::Write((blocker / "inside.bin").string(), bytes));
    ASSERT_TRUE(Content::BinaryFile::Write((folder.Path() / "ok.bin").string(), bytes));
    EXPECT_EQ(Content::BinaryFile::Read((folder.Path() / "ok.bin").string()),
              (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
