// Loading the audio: music comes from the cache folder when it is there and is composed (and
// stored) when it is not; damaged and stale caches are replaced.
#include "content/audio/audio_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/audio/audio_clip_cache.h"
#include "content/audio/content_version.h"
#include "content/audio/music_catalog.h"
#include "content/audio/music_composer.h"
#include "content/content_test_support.h"
#include "content/encoders/wav_file.h"
#include "engine/core/paths.h"
#include "support/captured_log.h"

namespace {

using Content::AudioClipCache;
using Content::AudioClipData;
using Content::AudioLibrary;
using Content::MusicCatalog;

// A stand-in for a cached track: cheap to make, and unmistakable when it comes back.
AudioClipData Marker(const std::string& name, int16_t value) {
    AudioClipData clip;
    clip.Name = name;
    clip.SampleRate = Content::MusicComposer::kSampleRate;
    clip.Samples.assign(1000, value);
    clip.Loop = true;
    return clip;
}

TEST(AudioLibrary, ReadsCachedMusicAndComposesAndStoresTheRest) {
    ContentTest::ScratchFolder folder("dz-audio-cache");
    const std::string cacheFolder = (folder.Path() / "audio-v1").string();
    const AudioClipCache cache(cacheFolder);
    const auto& tracks = MusicCatalog::Tracks();
    ASSERT_GE(tracks.size(), 3u);
    // All but two tracks are cached; of those two, one file is damaged and one is missing.
    for (size_t i = 2; i < tracks.size(); ++i) {
        ASSERT_TRUE(cache.Store(Marker(tracks[i].Name, static_cast<int16_t>(i))));
    }
    std::ofstream(cache.PathOf(tracks[0].Name)) << "RIFF but not really";

    AudioLibrary::Timings timings;
    const std::vector<AudioClipData> music = AudioLibrary::LoadMusic(cacheFolder, &timings);
    ASSERT_EQ(music.size(), tracks.size());
    EXPECT_EQ(timings.MusicComposed, 2);
    EXPECT_EQ(timings.MusicFromCache, static_cast<int>(tracks.size()) - 2);
    for (size_t i = 0; i < tracks.size(); ++i) {
        EXPECT_EQ(music[i].Name, tracks[i].Name);
        if (i >= 2) {
            EXPECT_EQ(music[i].Samples, Marker(tracks[i].Name, static_cast<int16_t>(i)).Samples)
                << tracks[i].Name;
        } else {
            EXPECT_GT(music[i].DurationSeconds(), 60.0f) << tracks[i].Name;
            // The composed ones are now in the cache, exactly as composed.
            const std::optional<AudioClipData> stored =
                cache.Load(tracks[i].Name, Content::MusicComposer::kSampleRate);
            ASSERT_TRUE(stored.has_value()) << tracks[i].Name;
            EXPECT_TRUE(stored->Samples == music[i].Samples) << tracks[i].Name;
            EXPECT_TRUE(stored->Loop);
        }
    }

    const std::vector<AudioClipData> again = AudioLibrary::LoadMusic(cacheFolder, &timings);
    EXPECT_EQ(timings.MusicComposed, 0);
    EXPECT_TRUE(again[0].Samples == music[0].Samples);
}

TEST(AudioLibrary, CachedClipOfAnotherSampleRateIsNotUsed) {
    ContentTest::ScratchFolder folder("dz-audio-rate");
    const AudioClipCache cache(folder.Path().string());
    AudioClipData clip = Marker("Music_Calm_1", 5);
    clip.SampleRate = 44100;
    ASSERT_TRUE(cache.Store(clip));
    EXPECT_FALSE(cache.Load("Music_Calm_1", Content::MusicComposer::kSampleRate).has_value());
    EXPECT_TRUE(cache.Load("Music_Calm_1", 44100).has_value());
    EXPECT_FALSE(cache.Load("Music_Calm_2", 44100).has_value());
}

TEST(AudioLibrary, StoringANewVersionRemovesOlderCachesOnly) {
    ContentTest::ScratchFolder folder("dz-audio-stale");
    Engine::Paths::SetPersistentDataPath(folder.Path().string());
    const std::filesystem::path current = AudioLibrary::DefaultCacheFolder();
    EXPECT_EQ(current, folder.Path() / "cache" / ("audio-v" + std::to_string(Content::kContentVersion)));
    const std::filesystem::path stale = current.parent_path() / "audio-v0";
    const std::filesystem::path unrelated = current.parent_path() / "textures";
    std::filesystem::create_directories(stale);
    std::filesystem::create_directories(unrelated);
    // Everything but the first track is cached already; composing that one stores it.
    const AudioClipCache cache(current.string());
    const auto& tracks = MusicCatalog::Tracks();
    for (size_t i = 1; i < tracks.size(); ++i) {
        ASSERT_TRUE(cache.Store(Marker(tracks[i].Name, 1)));
    }
    AudioLibrary::LoadMusic(current.string());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(unrelated));
    EXPECT_TRUE(std::filesystem::exists(cache.PathOf(tracks[0].Name)));
    Engine::Paths::SetPersistentDataPath("");
}

TEST(AudioLibrary, UnwritableCacheStillGivesTheMusicAndSaysSo) {
    ContentTest::ScratchFolder folder("dz-audio-blocked");
    const std::filesystem::path blocker = folder.Path() / "blocked";
    std::ofstream(blocker) << "a file where the cache folder should be";
    CapturedLog log;
    AudioLibrary::Timings timings;
    const std::vector<AudioClipData> music =
        AudioLibrary::LoadMusic((blocker / "audio-v1").string(), &timings);
    EXPECT_EQ(music.size(), MusicCatalog::Tracks().size());
    EXPECT_EQ(timings.MusicComposed, static_cast<int>(music.size()));
    const std::vector<std::string> warnings = log.Of(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), music.size());
    EXPECT_EQ(warnings[0].rfind("[Audio] Could not store Music_Calm_1", 0), 0u) << warnings[0];
}

}  // namespace
