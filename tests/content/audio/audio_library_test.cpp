// The music that earlier versions stored beside the saves is taken away, and nothing else is.
#include "content/audio/audio_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/content_test_support.h"

namespace {

using Content::AudioLibrary;
namespace fs = std::filesystem;

// Builds small folder trees on disk, calls RemoveStoredMusic with the folder that holds the cache,
// and checks what is left. The cache folder itself goes only when the old music was all it held.
// The second test covers places with nothing to remove, where the call must return without
// throwing.
TEST(AudioLibrary, RemovingStoredMusicTakesOnlyTheOldMusicFolders) {
    struct Case {
        const char* what;
        bool otherCacheContent;  // something of someone else's in the cache folder
        bool cacheFolderStays;
    };
    for (const Case& c : {Case{"only old music", false, false}, Case{"old music and more", true, true}}) {
        SCOPED_TRACE(c.what);
        ContentTest::ScratchFolder folder("dz-stored-music");
        const fs::path cache = folder.Path() / "cache";
        for (const char* version : {"audio-v0", "audio-v1"}) {
            fs::create_directories(cache / version);
            // The stream is a temporary, so the file is closed before removal; on Windows an open
            // file could block it.
            std::ofstream(cache / version / "Music_Calm_1.wav") << "RIFF";
        }
        std::ofstream(folder.Path() / "prefs.sqlite") << "the saves";
        if (c.otherCacheContent) {
            // Even an empty folder counts as other content and must keep the cache folder in
            // place.
            fs::create_directories(cache / "textures");
        }

        AudioLibrary::RemoveStoredMusic(folder.Path().string());
        EXPECT_FALSE(fs::exists(cache / "audio-v0"));
        EXPECT_FALSE(fs::exists(cache / "audio-v1"));
        EXPECT_EQ(fs::exists(cache), c.cacheFolderStays);
        EXPECT_EQ(fs::exists(cache / "textures"), c.otherCacheContent);
        EXPECT_TRUE(fs::exists(folder.Path() / "prefs.sqlite"));
    }
}

TEST(AudioLibrary, RemovingStoredMusicWhereThereIsNoneChangesNothing) {
    ContentTest::ScratchFolder folder("dz-no-stored-music");
    // A plain file under the cache's name must be neither deleted nor treated as a folder.
    std::ofstream(folder.Path() / "cache") << "a file where a folder could be";
    AudioLibrary::RemoveStoredMusic(folder.Path().string());
    AudioLibrary::RemoveStoredMusic((folder.Path() / "missing").string());
    AudioLibrary::RemoveStoredMusic("");
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "cache"));
}

}  // namespace
