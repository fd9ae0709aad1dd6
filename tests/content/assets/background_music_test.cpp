// The music made on a worker while the game runs: nothing before Start, the order of play, every
// track once, and a prompt end when the game goes.
#include "content/assets/background_music.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/music_catalog.h"
#include "engine/audio/audio_clip.h"

namespace {

using Content::AudioClipData;
using Content::BackgroundMusic;
using Content::MusicTrack;

// Notes the order it is asked in; each clip is a tenth of a second of its track's seed.
class RecordingComposer {
public:
    // Drives BackgroundMusic with a composer that logs each track name and returns a short
    // constant clip, so the order and amount of work can be checked without real music. The worker
    // appends to the log while a test may read it, hence the mutex. Clips are fetched by polling
    // Find, whose flag tells a track still to come from one that will not. Tests declare the
    // composer before the music, so it outlives the worker calling into it.
    explicit RecordingComposer(std::chrono::milliseconds pause = std::chrono::milliseconds(0)) : _pause(pause) {}
    BackgroundMusic::Composer Get() {
        return [this](const MusicTrack& track) {
            // The pause comes before the lock, so Asked never waits for it, and a name is logged
            // only once its pause is over.
            std::this_thread::sleep_for(_pause);
            {
                std::lock_guard lock(_mutex);
                _asked.push_back(track.Name);
            }
            return AudioClipData{.Name = track.Name,
                                 .SampleRate = 1000,
                                 .Samples = std::vector<int16_t>(100, static_cast<int16_t>(track.Seed)),
                                 .Loop = true};
        };
    }
    std::vector<std::string> Asked() {
        std::lock_guard lock(_mutex);
        return _asked;
    }

private:
    std::chrono::milliseconds _pause;
    std::mutex _mutex;
    std::vector<std::string> _asked;
};

std::vector<MusicTrack> Tracks(std::initializer_list<const char*> names) {
    std::vector<MusicTrack> tracks;
    // Seeds count up from 1 in list order, so a clip's sample value tells which track it was made
    // from.
    uint64_t seed = 1;
    for (const char* name : names) {
        tracks.push_back(MusicTrack{.Name = name, .Seed = seed++});
    }
    return tracks;
}

// Asks for the track until it is made; false when it has not come within a few seconds.
bool WaitFor(BackgroundMusic& music, const std::string& name, std::shared_ptr<const Engine::AudioClip>& clip) {
    for (int i = 0; i < 500; ++i) {
        bool coming = false;
        clip = music.Find(name, coming);
        // No longer coming means either made or never to be made; the pointer tells which, so an
        // unknown name fails at once instead of using up the 500 tries.
        if (!coming) {
            return clip != nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(BackgroundMusic, PlaysTheCatalogsFirstPlaylistFirstAndListsEveryTrackOnce) {
    const std::vector<MusicTrack> order = BackgroundMusic::PlayOrder();
    std::vector<std::string> names;
    for (const MusicTrack& track : order) {
        names.push_back(track.Name);
    }
    std::vector<std::string> expected;
    for (const Content::MusicPlaylist& playlist : Content::MusicCatalog::Playlists()) {
        expected.insert(expected.end(), playlist.ClipNames.begin(), playlist.ClipNames.end());
    }
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(order.size(), Content::MusicCatalog::Tracks().size());
}

TEST(BackgroundMusic, MakesNothingUntilStartedAndEveryTrackReadsAsComing) {
    RecordingComposer composer;
    {
        BackgroundMusic music(Tracks({"a", "b"}), composer.Get());
        // Gives a worker started too early time to call the composer and be caught by the last
        // check.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        bool coming = false;
        EXPECT_EQ(music.Find("a", coming), nullptr);
        EXPECT_TRUE(coming);
        EXPECT_FALSE(music.Started());
    }
    EXPECT_TRUE(composer.Asked().empty());
}

TEST(BackgroundMusic, MakesTheTracksInItsOrderAndHandsOutEachClipOnce) {
    RecordingComposer composer;
    BackgroundMusic music(Tracks({"calm", "dusk", "night"}), composer.Get());
    music.Start();
    music.Start();  // a second start changes nothing

    std::shared_ptr<const Engine::AudioClip> night;
    // Waiting for the last track means the earlier ones have been asked for too, so the log can be
    // compared in full.
    ASSERT_TRUE(WaitFor(music, "night", night));
    EXPECT_EQ(night->Name(), "night");
    // Night is third in the list, so its seed, and every sample, is 3.
    EXPECT_EQ(night->Pcm16Samples(), std::vector<int16_t>(100, 3));
    EXPECT_EQ(composer.Asked(), (std::vector<std::string>{"calm", "dusk", "night"}));

    // Starts as true so that the false expected below must have been written by Find.
    bool coming = true;
    EXPECT_EQ(music.Find("night", coming), night) << "the same clip again";
    EXPECT_FALSE(coming);
    EXPECT_EQ(music.Find("nowhere", coming), nullptr);
    EXPECT_FALSE(coming) << "a name it never makes";
}

TEST(BackgroundMusic, GoingAwayEndsAfterTheTrackBeingMade) {
    RecordingComposer composer(std::chrono::milliseconds(100));
    {
        BackgroundMusic music(Tracks({"a", "b", "c", "d"}), composer.Get());
        music.Start();
        // After 20 ms the worker should still be in its first 100 ms pause when the scope ends and
        // the music is destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // At most one, not exactly one: the music may go before the worker has begun its first track.
    EXPECT_LE(composer.Asked().size(), 1u);
}

}  // namespace
