// The export writes the atlas, every clip and the playlists, and says which file it could not write.
#include "content/assets/asset_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/audio/music_catalog.h"
#include "content/content_test_support.h"
#include "content/encoders/wav_file.h"

namespace {

using Content::MusicCatalog;

// Runs the whole export into a scratch folder and checks the return code, the files on disk and
// the lines written to the stream. One test expects 0 and a complete set of files; the other
// blocks the atlas folder and expects 1, an error naming the file, and the audio written all the
// same.
TEST(ExportAssets, WritesTheAtlasEveryClipAndThePlaylists) {
    ContentTest::ScratchFolder folder("dz-export");
    std::ostringstream out;
    ASSERT_EQ(Content::ExportAssets(folder.Path().string(), out), 0) << out.str();
    const std::filesystem::path root = folder.Path();
    // The size check also rules out an empty file; file_size throws if the file is missing.
    EXPECT_GT(std::filesystem::file_size(root / "Atlas/MainSpriteAtlas.png"), 1000u);
    EXPECT_TRUE(std::filesystem::exists(root / "Atlas/MainSpriteAtlas.json"));
    EXPECT_TRUE(std::filesystem::exists(root / "AudioClips/playlists.json"));
    std::vector<std::string> names = {"UI_open", "UI_close", "Train_Horn_Steam", "Train_Ride_Electric"};
    for (const Content::MusicTrack& track : MusicCatalog::Tracks()) {
        names.push_back(track.Name);
    }
    for (const std::string& name : names) {
        const std::filesystem::path wav = root / "AudioClips" / (name + ".wav");
        // Parsing the file back proves more than its existence: a truncated or malformed WAV
        // should fail here.
        EXPECT_TRUE(Content::WavFile::Read(wav.string(), name).has_value()) << wav;
        EXPECT_NE(out.str().find("wrote AudioClips/" + name + ".wav"), std::string::npos) << name;
    }
    EXPECT_NE(out.str().find("wrote Atlas/MainSpriteAtlas.png"), std::string::npos);
    EXPECT_NE(out.str().find("generated in "), std::string::npos) << out.str();
}

TEST(ExportAssets, SaysWhichFileItCouldNotWrite) {
    ContentTest::ScratchFolder folder("dz-export-blocked");
    const std::filesystem::path blocker = folder.Path() / "Atlas";
    // The temporary stream closes at the end of this statement, so a plain file already holds the
    // folder's name when the export starts.
    std::ofstream(blocker) << "a file where the atlas folder should be";
    std::ostringstream out;
    EXPECT_EQ(Content::ExportAssets(folder.Path().string(), out), 1);
    // Errors carry the full path, while the success lines name files relative to the export
    // folder.
    EXPECT_NE(out.str().find("error: could not write " + (blocker / "MainSpriteAtlas.png").string()),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("wrote AudioClips/UI_open.wav"), std::string::npos)
        << "the rest is still written";
}

}  // namespace
