// Sound and music as the game scene sets them up: both components registered at start-up, the
// player's saved choices applied, the music rotation over the catalog's playlists.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/flow/flow_fixture.h"
#include "content/assets/background_music.h"
#include "content/assets/generated_assets.h"
#include "content/audio/music_catalog.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/resources.h"
#include "model/warehouse_model.h"
#include "services/sound/music_manager.h"
#include "app/flow/music_manager_behaviour.h"
#include "services/sound/sound_manager.h"
#include "app/flow/sound_manager_behaviour.h"

namespace {

// The mixer is registered in the constructor, so the resources hold it before a test body calls
// StartGame. Each test then sets choices on the model, runs frames, and reads the managers, the
// music component or the log.
class GameSceneAudioTest : public FlowFixture {
protected:
    GameSceneAudioTest() {
        // The game's mixer without the generated clips: the music has names but nothing to play.
        auto mixer = std::make_shared<Engine::AudioMixer>("GameMixer");
        // The volume has to be exposed on the sound group: the sound switch works through a named
        // mixer parameter, and with none to find the manager would report sound as off.
        mixer->ExposeVolume(std::string(Content::GeneratedAssets::kSoundVolume),
                            *mixer->AddGroup(std::string(Content::GeneratedAssets::kSoundGroup)));
        Engine::Resources::Register(std::string(Content::GeneratedAssets::kMixerPath), mixer);
    }
};

TEST_F(GameSceneAudioTest, TheSavedChoicesReachBothManagersAtEveryStart) {
    StartGame();
    Frames(1);
    ASSERT_NE(Presentation()->SoundManager().ActiveBehaviour(), nullptr);
    ASSERT_NE(Presentation()->MusicManager().ActiveBehaviour(), nullptr);
    EXPECT_TRUE(Presentation()->SoundManager().Enabled()) << "a new game has sound on";
    EXPECT_TRUE(Presentation()->MusicManager().Enabled()) << "a new game has music on";

    // The two choices are opposites, and the second round swaps them, so a value handed to the
    // wrong manager or left over from the run before fails a check.
    Model().WarehouseModel().SetSoundEnabled(false);
    Model().WarehouseModel().SetMusicEnabled(true);
    Application()->Restart();  // the game scene goes (and saves), then start-up runs again
    Frames(2);
    RunUntilStarted();
    Frames(1);
    EXPECT_FALSE(Presentation()->SoundManager().Enabled());
    EXPECT_TRUE(Presentation()->MusicManager().Enabled());

    Model().WarehouseModel().SetSoundEnabled(true);
    Model().WarehouseModel().SetMusicEnabled(false);
    Application()->Restart();
    Frames(2);
    RunUntilStarted();
    Frames(1);
    EXPECT_TRUE(Presentation()->SoundManager().Enabled());
    EXPECT_FALSE(Presentation()->MusicManager().Enabled());
    // The cast reaches the concrete component and proves its type. Switched off, the music is
    // still registered, while its game object is inactive.
    auto* music = dynamic_cast<Game::Behaviour::MusicManagerBehaviour*>(Presentation()->MusicManager().ActiveBehaviour());
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->GetGameObject()->ActiveSelf());
}

TEST_F(GameSceneAudioTest, MusicWithoutItsClipsFallsSilentWithAFewLinesOnly) {
    StartGame();
    Model().WarehouseModel().SetMusicEnabled(true);
    Frames(40);
    auto* music = dynamic_cast<Game::Behaviour::MusicManagerBehaviour*>(Presentation()->MusicManager().ActiveBehaviour());
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsSilenced());
    // What the next 120 frames write sits from this index on.
    const size_t lines = log.Lines().size();
    Frames(120);
    size_t musicLines = 0;
    for (const auto& line : log.Lines()) {
        musicLines += line.Text.rfind("[MusicManagerBehaviour]", 0) == 0 ? 1 : 0;
    }
    size_t names = 0;
    // The expected count comes from the definitions the game loaded, so a longer catalog needs no
    // change here. With 5 names in all, the log would hold 5 + 1 = 6 music lines.
    for (const auto& playlist : music->MusicDefinitions) {
        names += playlist.SoundList.size();
    }
    ASSERT_GT(names, 0u);
    EXPECT_EQ(musicLines, names + 1) << "one per missing name, one for the silence";
    size_t laterMusicLines = 0;
    const auto all = log.Lines();
    for (size_t i = lines; i < all.size(); ++i) {
        laterMusicLines += all[i].Text.rfind("[MusicManagerBehaviour]", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(laterMusicLines, 0u);
}

TEST_F(GameSceneAudioTest, TheMusicPlayerTakesItsTracksAsTheyAreMadeWhileTheGameRuns) {
    // Quick stand-ins for the composed tracks, made on the worker as in the game.
    auto made = std::make_shared<Content::BackgroundMusic>(
        Content::BackgroundMusic::PlayOrder(), [](const Content::MusicTrack& track) {
            // 500 zero samples at 1000 a second make half a second of silence, quick to build yet
            // a real clip under the track's own name.
            return Content::AudioClipData{
                .Name = track.Name, .SampleRate = 1000, .Samples = std::vector<int16_t>(500, 0), .Loop = true};
        });
    Engine::Resources::Register(std::string(Content::BackgroundMusic::kResourcePath), made);
    StartGame();
    Model().WarehouseModel().SetMusicEnabled(true);
    made->Start();
    Frames(1);
    auto* music = dynamic_cast<Game::Behaviour::MusicManagerBehaviour*>(Presentation()->MusicManager().ActiveBehaviour());
    ASSERT_NE(music, nullptr);
    auto* source = music->GetComponent<Engine::AudioSource>();
    // The worker needs real time and the game needs frames to notice a finished clip, so the loop
    // gives both. It gives up after 600 rounds of 5 ms, about 3 seconds of sleep, instead of
    // hanging when nothing plays.
    for (int i = 0; i < 600 && !source->IsPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    ASSERT_TRUE(source->IsPlaying());
    // The first name of the first playlist shows that the rotation waited for that track rather
    // than passing on to another.
    EXPECT_EQ(source->Clip()->Name(), Content::MusicCatalog::Playlists().front().ClipNames.front());
    EXPECT_FALSE(music->IsSilenced());
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.Text.rfind("[MusicManagerBehaviour]", 0), 0u) << line.Text;
    }
}

}  // namespace
