/*
 * Checks how the sound and music managers combine the player's choice, the mute for a video and a
 * registered component into what is heard. The managers keep both switches and apply them once a
 * component has registered on its first frame, so tests add a component and run a frame before
 * they look for an effect. Sound effects go to the component's own source or, for spatial sounds,
 * to a source on the target object, and the mixer parameter shows the volume. The music is
 * switched by activating or deactivating its game object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "services/sound/generic_audio_clip.h"
#include "sound_fixture.h"

namespace {

using Game::Presentation::Managers::GenericAudioClip;
using Game::Presentation::Managers::GenericAudioClipFileNames;

class SoundManagerTest : public SoundFixture {};

TEST_F(SoundManagerTest, GenericClipsNameThePopupSounds) {
    EXPECT_EQ(static_cast<int>(GenericAudioClip::popup_open), 0);
    EXPECT_EQ(static_cast<int>(GenericAudioClip::popup_close), 1);
    EXPECT_EQ(GenericAudioClipFileNames::GetFileName(GenericAudioClip::popup_open), "UI_open");
    EXPECT_EQ(GenericAudioClipFileNames::GetFileName(GenericAudioClip::popup_close), "UI_close");
    // 2 is outside the enum, and the lookup answers with an empty optional, so a caller must check
    // before using the name.
    EXPECT_FALSE(GenericAudioClipFileNames::GetFileName(static_cast<GenericAudioClip>(2)).has_value());
}

TEST_F(SoundManagerTest, BeforeTheComponentRegistersEffectsAreSilentlyNotPlayed) {
    Sound().SetEnabled(true);
    // The choice is stored, yet Enabled reports what can be heard now, and without a component
    // that is false.
    EXPECT_FALSE(Sound().Enabled());
    EXPECT_EQ(Sound().ActiveBehaviour(), nullptr);
    Engine::GameObject* train = Engine::GameObject::Create("Train");
    Sound().PlayAudioClip(GenericAudioClip::popup_open);
    Sound().PlayAudioClipSpatial("Horn", train, false);
    Sound().PlayOneShotSpatial("Horn", train);
    // No source was added to the target: without a component the calls end before they touch the
    // object.
    EXPECT_EQ(train->GetComponent<Engine::AudioSource>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    // The stored choice takes effect when the component registers at its first frame.
    Game::Behaviour::SoundManagerBehaviour* behaviour = AddSoundComponent();
    Frames();
    EXPECT_EQ(Sound().ActiveBehaviour(), behaviour);
    EXPECT_TRUE(Sound().Enabled());
    // 0 dB means no attenuation. The fixture returns 1234 when the parameter is missing, so this
    // check cannot pass by accident.
    EXPECT_EQ(SoundVolume(), 0.0f);
}

// The expected result is choice and not videoMute: the mute wins over the choice, and lifting it
// cannot turn on what the player turned off.
struct SwitchCase {
    bool choice;
    bool videoMute;
    bool heard;
};

TEST_F(SoundManagerTest, BothSwitchesDecideWhatIsHeardForSoundAndMusic) {
    AddSoundComponent();
    Game::Behaviour::MusicManagerBehaviour* music = AddMusicComponent({{"a"}}, {Clip("a", 10.0)});
    Frames();
    // The last row repeats the first after the sound has been off, so the volume must climb back
    // from -80 to 0 dB and the music object must become active again.
    const std::vector<SwitchCase> cases{{true, false, true},
                                        {true, true, false},
                                        {false, false, false},
                                        {false, true, false},
                                        {true, false, true}};
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << ", video mute " << c.videoMute);
        Sound().SetEnabled(c.choice);
        Music().SetEnabled(c.choice);
        Sound().SetVideoRewardMute(c.videoMute);
        Music().SetVideoRewardMute(c.videoMute);
        // The checks follow the calls with no frame between: the switches act at once on a
        // registered component.
        EXPECT_EQ(Sound().Enabled(), c.heard);
        EXPECT_EQ(Music().Enabled(), c.heard);
        EXPECT_EQ(SoundVolume(), c.heard ? 0.0f : -80.0f);
        EXPECT_EQ(music->GetGameObject()->ActiveSelf(), c.heard);
    }
}

TEST_F(SoundManagerTest, TheVideoMuteGivesBackThePlayersChoice) {
    AddSoundComponent();
    AddMusicComponent({{"a"}}, {Clip("a", 10.0)});
    Frames();
    // The choices differ, so a mute that gave one fixed value back to both, or mixed up the two
    // managers, would fail at the end.
    Sound().SetEnabled(true);
    Music().SetEnabled(false);

    Sound().SetVideoRewardMute(true);
    Music().SetVideoRewardMute(true);
    EXPECT_FALSE(Sound().Enabled());
    EXPECT_FALSE(Music().Enabled());
    Frames(4);
    Sound().SetVideoRewardMute(false);
    Music().SetVideoRewardMute(false);
    EXPECT_TRUE(Sound().Enabled()) << "the sound the player wanted comes back";
    EXPECT_FALSE(Music().Enabled()) << "the music the player turned off stays off";
}

TEST_F(SoundManagerTest, TheSwitchesSetBeforeRegistrationApplyWhenTheComponentsStart) {
    Sound().SetEnabled(true);
    Music().SetEnabled(true);
    Sound().SetVideoRewardMute(true);
    Music().SetVideoRewardMute(true);
    AddSoundComponent();
    Game::Behaviour::MusicManagerBehaviour* music = AddMusicComponent({{"a"}}, {Clip("a", 10.0)});
    // The mute was set before either component existed, and this frame registers both. The choice
    // alone would give 0 dB and running music; the stored mute brings -80 dB and an inactive
    // object.
    Frames();
    EXPECT_EQ(SoundVolume(), -80.0f);
    EXPECT_FALSE(music->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(SourceOf(music)->IsPlaying());
}

TEST_F(SoundManagerTest, APopupSoundOverAnotherOverlaysInsteadOfCuttingIt) {
    Game::Behaviour::SoundManagerBehaviour* behaviour = AddSoundComponent();
    Frames();
    Sound().SetEnabled(true);
    Sound().PlayAudioClip(GenericAudioClip::popup_open);
    Engine::AudioSource* source = SourceOf(behaviour);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->OutputAudioMixerGroup(), sounds);
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip()->Name(), "UI_open");

    Frames();
    // The source is busy, so these two play on top of it. Handing them to the source as its clip
    // would replace UI_open or restart it at time zero.
    Sound().PlayAudioClip(GenericAudioClip::popup_open);
    Sound().PlayAudioClip(GenericAudioClip::popup_close);
    EXPECT_EQ(source->Clip()->Name(), "UI_open");
    EXPECT_NEAR(source->PlaybackTime(), kStep, 1e-6) << "the first sound plays on where it was";

    // Eight frames are 2 seconds and the clips last 1 second, so nothing is left playing.
    Frames(8);  // everything has ended: the next sound becomes the source's clip
    ASSERT_FALSE(source->IsPlaying());
    Sound().PlayAudioClip(GenericAudioClip::popup_close);
    EXPECT_EQ(source->Clip()->Name(), "UI_close");
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundManagerTest, AMissingEffectIsReportedAndSkipped) {
    Game::Behaviour::SoundManagerBehaviour* behaviour = AddSoundComponent();
    Frames();
    Sound().SetEnabled(true);
    Sound().PlayAudioClip("UI_nope");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"[Audio] Clip file not found: UI_nope"});
    EXPECT_FALSE(SourceOf(behaviour)->IsPlaying());

    // Switched off, the clip is still looked for (and reported), just not played.
    Sound().SetEnabled(false);
    Sound().PlayAudioClip("UI_nope");
    Sound().PlayAudioClip("UI_open");
    // Two lines for the two calls of UI_nope, one with sound on and one with it off; UI_open
    // exists and adds none.
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_FALSE(SourceOf(behaviour)->IsPlaying());
}

TEST_F(SoundManagerTest, SpatialSoundPlaysOnTheTargetsOwnSourceThroughTheMixerGroup) {
    AddSoundComponent();
    Frames();
    Sound().SetEnabled(true);
    Engine::GameObject* horn = Engine::GameObject::Create("horn");
    Sound().PlayAudioClipSpatial("Horn", horn, true);
    auto* source = horn->GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->OutputAudioMixerGroup(), sounds);
    EXPECT_EQ(source->Clip()->Name(), "Horn");
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());

    // The same source again; a missing clip plays silence without a word.
    Sound().PlayAudioClipSpatial("Ghost", horn, false);
    EXPECT_EQ(horn->GetComponents<Engine::AudioSource>().size(), 1u);
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Warnings().empty());

    // A one-shot leaves the source's own clip and loop alone.
    Sound().PlayAudioClipSpatial(GenericAudioClip::popup_close, horn, true);
    Sound().PlayOneShotSpatial("Horn", horn);
    EXPECT_EQ(source->Clip()->Name(), "UI_close");
    EXPECT_TRUE(source->Loop());
    source->Stop();
    Sound().PlayOneShotSpatial("Horn", horn);
    EXPECT_TRUE(source->IsPlaying());

    // A null target throws, unlike a missing clip, which is passed over. Both checks run with
    // sound on.
    EXPECT_THROW(Sound().PlayAudioClipSpatial("Horn", nullptr, false), std::invalid_argument);
    EXPECT_THROW(Sound().PlayOneShotSpatial("Horn", nullptr), std::invalid_argument);
}

TEST_F(SoundManagerTest, SwitchedOffSpatialSoundTouchesNothing) {
    AddSoundComponent();
    Frames();
    Sound().SetEnabled(false);
    Engine::GameObject* train = Engine::GameObject::Create("Train");
    Sound().PlayAudioClipSpatial("Horn", train, true);
    Sound().PlayOneShotSpatial("Horn", train);
    EXPECT_EQ(train->GetComponent<Engine::AudioSource>(), nullptr);
}

TEST_F(SoundManagerTest, AMixerWithoutTheParameterLeavesTheSoundOffWithAWarning) {
    Game::Behaviour::SoundManagerBehaviour* behaviour = AddSoundComponent();
    // The name has to be set before the first frame, when the component registers. The mixer
    // exposes SoundVolume alone, so this one is not found.
    behaviour->VolumePropertyName = "EffectsVolume";
    Frames();
    Sound().SetEnabled(true);
    EXPECT_FALSE(Sound().Enabled());
    EXPECT_FALSE(log.Warnings().empty());
    EXPECT_EQ(log.Warnings().back(), "[Audio] Mixer parameter not found: EffectsVolume");
}

TEST_F(SoundManagerTest, AComponentThatWentWithItsSceneCountsAsUnregistered) {
    Game::Behaviour::SoundManagerBehaviour* behaviour = AddSoundComponent();
    Frames();
    Sound().SetEnabled(true);
    ASSERT_TRUE(Sound().Enabled());
    Engine::Object::Destroy(behaviour->GetGameObject());
    Frames();
    EXPECT_EQ(Sound().ActiveBehaviour(), nullptr);
    EXPECT_FALSE(Sound().Enabled());
    Sound().PlayAudioClip(GenericAudioClip::popup_open);  // silently nothing
    // The choice outlives the component: it is stored here with nothing registered and read by the
    // next one.
    Sound().SetEnabled(true);

    // A new scene's component takes over with the stored choice.
    AddSoundComponent();
    Frames();
    EXPECT_TRUE(Sound().Enabled());
}

TEST_F(SoundManagerTest, PlayingAClipWithoutAComponentCannotHappenAndAskingForMusicByNameFails) {
    EXPECT_NO_THROW(Sound().PlayAudioClip(Clip("x")));
    // The message is checked by hand because EXPECT_THROW compares just the type. With a component
    // registered, asking by name still throws the same kind of error.
    try {
        Music().PlayMusic("a");
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& failure) {
        EXPECT_STREQ(failure.what(), "Sound Manager Behaviour does not exist");
    }
    AddMusicComponent({{"a"}}, {Clip("a")});
    Frames();
    EXPECT_THROW(Music().PlayMusic("a"), std::logic_error);
}

}  // namespace
