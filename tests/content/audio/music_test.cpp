// The music: playlists that name real tracks, tracks of one to two minutes that loop seamlessly,
// composed the same way every time.
#include <gtest/gtest.h>

#include <set>

#include "content/audio/music_catalog.h"
#include "content/audio/music_composer.h"
#include "content/content_test_support.h"
#include "engine/core/parallel_for.h"

namespace {

using Content::AudioClipData;
using Content::MusicCatalog;
using Content::MusicComposer;

const std::vector<AudioClipData>& AllMusic() {
    static const std::vector<AudioClipData> clips = [] {
        const auto& tracks = MusicCatalog::Tracks();
        std::vector<AudioClipData> composed(tracks.size());
        Engine::ParallelFor(tracks.size(),
                            [&](size_t i) { composed[i] = MusicComposer::Compose(tracks[i]); });
        return composed;
    }();
    return clips;
}

TEST(MusicCatalog, HasTwoPlaylistsOfAtLeastThreeKnownTracks) {
    const auto& playlists = MusicCatalog::Playlists();
    ASSERT_GE(playlists.size(), 2u);
    std::set<std::string> listed;
    for (const Content::MusicPlaylist& playlist : playlists) {
        EXPECT_GE(playlist.ClipNames.size(), 3u) << playlist.Name;
        for (const std::string& name : playlist.ClipNames) {
            EXPECT_NE(MusicCatalog::Find(name), nullptr) << name;
            EXPECT_TRUE(listed.insert(name).second) << name << " is listed twice";
        }
    }
    EXPECT_EQ(listed.size(), MusicCatalog::Tracks().size()) << "every track is in a playlist";
    EXPECT_EQ(MusicCatalog::Find("Music_Unknown"), nullptr);
}

TEST(MusicComposer, TracksLastOneToTwoMinutesAtAQuieterLevelThanEffects) {
    ASSERT_EQ(AllMusic().size(), MusicCatalog::Tracks().size());
    for (size_t i = 0; i < AllMusic().size(); ++i) {
        const AudioClipData& clip = AllMusic()[i];
        EXPECT_EQ(clip.Name, MusicCatalog::Tracks()[i].Name);
        EXPECT_EQ(clip.SampleRate, MusicComposer::kSampleRate);
        EXPECT_TRUE(clip.Loop) << clip.Name;
        EXPECT_GE(clip.DurationSeconds(), 60.0f) << clip.Name;
        EXPECT_LE(clip.DurationSeconds(), 120.0f) << clip.Name;
        EXPECT_NEAR(ContentTest::Db(clip.Peak()), MusicComposer::kPeakDb, 0.5) << clip.Name;
        // Calm but present: neither near silence nor squashed.
        const double rmsDb =
            ContentTest::Db(ContentTest::Rms(clip.Samples, 0, clip.Samples.size()) / 32767.0);
        EXPECT_GT(rmsDb, -32.0) << clip.Name;
        EXPECT_LT(rmsDb, MusicComposer::kPeakDb - 8.0) << clip.Name;
    }
}

TEST(MusicComposer, TracksLoopWithoutAClickOrADip) {
    for (const AudioClipData& clip : AllMusic()) {
        const ContentTest::Seam seam = ContentTest::SeamOf(clip);
        EXPECT_LE(seam.Step, seam.LargeStep) << clip.Name;
        // Pads and the hall keep sounding across the seam: the first and last second are as full as
        // the rest of the quiet section, not a fade from or into silence.
        const size_t second = static_cast<size_t>(clip.SampleRate);
        const double whole = ContentTest::Rms(clip.Samples, 0, clip.Samples.size());
        EXPECT_GT(ContentTest::Rms(clip.Samples, 0, second), 0.4 * whole) << clip.Name;
        EXPECT_GT(ContentTest::Rms(clip.Samples, clip.Samples.size() - second, second), 0.4 * whole)
            << clip.Name;
    }
}

TEST(MusicComposer, TracksDifferFromEachOther) {
    for (size_t i = 0; i < AllMusic().size(); ++i) {
        for (size_t j = i + 1; j < AllMusic().size(); ++j) {
            EXPECT_FALSE(AllMusic()[i].Samples == AllMusic()[j].Samples)
                << AllMusic()[i].Name << " " << AllMusic()[j].Name;
        }
    }
}

TEST(MusicComposer, ComposesTheSameSamplesFromTheSameEntry) {
    const Content::MusicTrack& track = MusicCatalog::Tracks().back();
    Content::MusicTrack reseeded = track;
    reseeded.Seed += 1;
    // Side by side, as the game composes them: no shared state may leak between compositions.
    const Content::MusicTrack* entries[] = {&track, &track, &reseeded};
    std::vector<AudioClipData> clips(3);
    Engine::ParallelFor(3, [&](size_t i) { clips[i] = MusicComposer::Compose(*entries[i]); });
    EXPECT_TRUE(clips[0].Samples == clips[1].Samples);
    // The seed alone changes the piece.
    EXPECT_FALSE(clips[2].Samples == clips[0].Samples);
}

}  // namespace
