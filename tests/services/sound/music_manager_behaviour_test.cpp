/*
 * Drives the music component through quarter-second frames and checks which clip plays, what is
 * logged and when it is muted. A test builds the component from playlists of names and a set of
 * clips; PlayedOver then switches the music on and records clip starts while the frames move both
 * the engine and the silent backend's clock. The component registers on its first frame, so the
 * switch is thrown after that frame. Some tests call the driver and move the clock by hand, where
 * engine time and sound time must differ or a key press must last one frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/time.h"
#include "sound_fixture.h"

namespace {

using Clips = std::vector<std::shared_ptr<const Engine::AudioClip>>;

class MusicTest : public SoundFixture {
protected:
    // Starts the component with music on, then runs frames and lists each clip as it starts.
    std::vector<std::string> PlayedOver(Game::Behaviour::MusicManagerBehaviour* music, int frames) {
        std::vector<std::string> played;
        const Engine::AudioClip* last = nullptr;
        for (int i = 0; i < frames; ++i) {
            Frames();
            if (i == 0) {
                Music().SetEnabled(true);
            }
            Engine::AudioSource* source = SourceOf(music);
            const Engine::AudioClip* now = source->IsPlaying() ? source->Clip().get() : nullptr;
            // A start is a clip other than the one before, or a clip still at time zero. A frame
            // without sound sets last to null, so the same clip coming back after a gap counts
            // again: a lone clip can give a, a, a and not a single a.
            if (now != nullptr && (now != last || source->PlaybackTime() < 1e-9)) {
                played.push_back(now->Name());
            }
            last = now;
        }
        return played;
    }
    std::vector<std::string> MusicWarnings() const {
        std::vector<std::string> found;
        for (const std::string& line : log.Warnings()) {
            if (line.rfind("[MusicManagerBehaviour]", 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
};

TEST_F(MusicTest, PlaylistsPlayInOrderAndStartOverAfterTheLast) {
    // The clips are handed over in reverse, so the order a, b, c can come from the playlists
    // alone. Each lasts 0.5 s, two frames of 0.25 s, so 13 frames have room for two rounds of
    // three.
    Game::Behaviour::MusicManagerBehaviour* music =
        AddMusicComponent({{"a", "b"}, {"c"}}, {Clip("c"), Clip("b"), Clip("a")});
    EXPECT_EQ(PlayedOver(music, 13), (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
    EXPECT_FALSE(SourceOf(music)->Loop());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(MusicTest, AOnePlaylistRotationRepeatsItsOnlyClip) {
    Game::Behaviour::MusicManagerBehaviour* music = AddMusicComponent({{"a"}}, {Clip("a")});
    EXPECT_EQ(PlayedOver(music, 7), (std::vector<std::string>{"a", "a", "a"}));
}

TEST_F(MusicTest, AMissingClipIsReportedAndTheNextNamePlaysAFrameLater) {
    Game::Behaviour::MusicManagerBehaviour* music =
        AddMusicComponent({{"a", "ghost", "b"}}, {Clip("a"), Clip("b")});
    EXPECT_EQ(PlayedOver(music, 3), std::vector<std::string>{"a"});
    EXPECT_TRUE(MusicWarnings().empty());
    Frames();  // a has ended: the missing name comes up
    EXPECT_EQ(MusicWarnings(),
              std::vector<std::string>{
                  "[MusicManagerBehaviour] Audio clip: ghost does not exists in the music track list"});
    EXPECT_EQ(SourceOf(music)->Clip(), nullptr);
    EXPECT_FALSE(SourceOf(music)->IsPlaying());
    Frames();
    ASSERT_TRUE(SourceOf(music)->IsPlaying());
    EXPECT_EQ(SourceOf(music)->Clip()->Name(), "b");
    EXPECT_FALSE(music->IsSilenced());
}

// Music made while the game runs: a name still being made is waited on without a word, then played;
// a name the source never makes is reported like any missing clip.
TEST_F(MusicTest, AClipStillBeingMadeIsWaitedForQuietlyAndPlayedOnceItIsThere) {
    Game::Behaviour::MusicManagerBehaviour* music = AddMusicComponent({{"first", "second", "ghost"}}, {});
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> made;
    int asked = 0;
    music->ClipSource = [&](const std::string& name, bool& coming) -> std::shared_ptr<const Engine::AudioClip> {
        ++asked;
        // The flag tells two kinds of null apart: first and second are on their way until the map
        // holds them, so the component waits, while ghost gives null with the flag false and is
        // passed over as missing.
        coming = name != "ghost" && !made.contains(name);
        return made.contains(name) ? made[name] : nullptr;
    };
    EXPECT_TRUE(PlayedOver(music, 10).empty());
    EXPECT_GE(asked, 8) << "asked again every frame";
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_FALSE(music->IsSilenced());

    made["first"] = Clip("first", 0.5);
    EXPECT_EQ(PlayedOver(music, 6), std::vector<std::string>{"first"}) << "then it waits on the second";
    made["second"] = Clip("second", 0.5);
    // Six frames take the rotation past ghost once: second, the missing name, then first and
    // second again. The warning therefore appears a single time.
    EXPECT_EQ(PlayedOver(music, 6), (std::vector<std::string>{"second", "first", "second"}));
    EXPECT_EQ(MusicWarnings(),
              std::vector<std::string>{
                  "[MusicManagerBehaviour] Audio clip: ghost does not exists in the music track list"});
    EXPECT_EQ(music->AudioClips.size(), 2u) << "each clip taken once";
}

// The warning count covers the missing names alone; the line announcing the silence comes on top.
// For x, y and z that is 3 + 1 = 4 warnings.
struct SilentCase {
    const char* name;
    std::vector<std::vector<std::string>> playlists;
    size_t missingNameWarnings;
};

TEST_F(MusicTest, WithoutAPlayableClipTheMusicGoesQuietAfterOneRoundAndStopsLogging) {
    const std::vector<SilentCase> cases{
        {"no playlists", {}, 0},
        {"empty playlists", {{}, {}}, 0},
        {"only missing names", {{"x"}, {}, {"y", "z"}}, 3},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The clip a is supplied but no playlist names it, so having clips is not enough to keep
        // the music from going silent.
        Game::Behaviour::MusicManagerBehaviour* music = AddMusicComponent(c.playlists, {Clip("a")});
        EXPECT_TRUE(PlayedOver(music, 20).empty());
        EXPECT_TRUE(music->IsSilenced());
        const std::vector<std::string> warnings = MusicWarnings();
        ASSERT_EQ(warnings.size(), c.missingNameWarnings + 1);
        EXPECT_EQ(warnings.back(),
                  "[MusicManagerBehaviour] No playlist holds a clip that plays; the music stays silent");

        const size_t linesSoFar = log.Lines().size();
        Frames(200);
        EXPECT_EQ(log.Lines().size(), linesSoFar) << "a quiet rotation writes nothing more";
        EXPECT_FALSE(SourceOf(music)->IsPlaying());
        // The old component has to be gone before the next case adds its own, and the frame lets
        // the destruction take effect.
        Engine::Object::Destroy(music->GetGameObject());
        Frames();
    }
}

TEST_F(MusicTest, TheMKeyTogglesTheMuteWithoutTouchingTheSwitch) {
    Game::Behaviour::MusicManagerBehaviour* music = AddMusicComponent({{"a"}}, {Clip("a", 10.0)});
    PlayedOver(music, 1);
    ASSERT_TRUE(Music().Enabled());
    Engine::AudioSource* source = SourceOf(music);

    // The press is injected between BeginFrame and RunFrame by hand, because Frames calls
    // BeginFrame itself and would turn the fresh press into a held key before the component sees
    // it.
    Engine::Input::BeginFrame();
    Engine::Input::InjectKeyDown(Engine::KeyCode::M);
    driver.RunFrame();
    EXPECT_TRUE(source->Mute());
    Frames(3);  // held, not pressed again
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(Music().Enabled());
    EXPECT_TRUE(source->IsPlaying()) << "a muted source plays on";

    Engine::Input::InjectKeyUp(Engine::KeyCode::M);
    Frames();
    Engine::Input::BeginFrame();
    Engine::Input::InjectKeyDown(Engine::KeyCode::M);
    driver.RunFrame();
    EXPECT_FALSE(source->Mute());
}

TEST_F(MusicTest, TheMusicIsMutedWhileTheGameIsUnfocusedOrPaused) {
    Game::Behaviour::MusicManagerBehaviour* music = AddMusicComponent({{"a"}}, {Clip("a", 10.0)});
    PlayedOver(music, 1);
    Engine::AudioSource* source = SourceOf(music);
    driver.SendApplicationFocus(false);
    EXPECT_TRUE(source->Mute());
    driver.SendApplicationFocus(true);
    EXPECT_FALSE(source->Mute());
    driver.SendApplicationPause(true);
    EXPECT_TRUE(source->Mute());
    driver.SendApplicationPause(false);
    EXPECT_FALSE(source->Mute());
}

TEST_F(MusicTest, SwitchingTheMusicOffStopsItAndOnAgainMovesToTheNextClip) {
    Game::Behaviour::MusicManagerBehaviour* music =
        AddMusicComponent({{"a", "b"}}, {Clip("a", 10.0), Clip("b", 10.0)});
    // As the game scene sets it up: a source that does not replay its clip when it wakes.
    music->GetGameObject()->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
    EXPECT_EQ(PlayedOver(music, 2), std::vector<std::string>{"a"});
    Music().SetEnabled(false);
    EXPECT_FALSE(Music().Enabled());
    EXPECT_FALSE(music->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(SourceOf(music)->IsPlaying());
    Frames(3);
    Music().SetEnabled(true);
    Frames();
    // The first clip had most of its 10 seconds left, so hearing b shows that switching on again
    // advances the rotation instead of resuming.
    ASSERT_TRUE(SourceOf(music)->IsPlaying());
    EXPECT_EQ(SourceOf(music)->Clip()->Name(), "b");
}

// The sound played on through a stall of the game: the frame after it starts the next clip, and steps
// the engine takes faster than the sound do not cut a clip short.
TEST_F(MusicTest, TheNextClipFollowsWhenTheSoundHasPlayedNotWhenTheFramesSaySo) {
    Game::Behaviour::MusicManagerBehaviour* music =
        AddMusicComponent({{"a", "b"}}, {Clip("a", 2.0), Clip("b", 2.0)});
    EXPECT_EQ(PlayedOver(music, 2), std::vector<std::string>{"a"});
    Engine::AudioSource* source = SourceOf(music);
    // Twenty steps of 0.025 s add 0.5 s of sound to the at most 0.5 s already played, well short
    // of the clip's 2 seconds. A component counting engine time would have moved on to b.
    for (int i = 0; i < 20; ++i) {  // the engine steps 5 s, the sound plays a tenth of that
        driver.RunFrame();
        played += kStep / 10;
        audio.Update();
    }
    EXPECT_EQ(source->Clip()->Name(), "a");
    ASSERT_TRUE(source->IsPlaying());

    driver.RunFrame();  // a stall: the engine counts one step, the sound played on past the end
    played += 3.0;
    audio.Update();
    Frames();
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip()->Name(), "b");
    // The second clip began after the stall, so it has played one step at most; the 3 seconds of
    // the jump are not charged to it.
    EXPECT_LT(source->PlaybackTime(), kStep + 1e-9);
}

}  // namespace
