/*
 * Checks the decibel conversions, a mixer's tree of groups with its exposed volume names, and how
 * a group's level reaches a playing source. A parameter is a name for one group's volume, so
 * SetFloat changes what the group itself reports. A source is heard at its own volume times the
 * gain of its group, which multiplies in the groups above it; the tests run a frame after a change
 * because the audio update passes it on.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "audio_fixture.h"
#include "engine/audio/decibels.h"

using Engine::AudioMixer;
using Engine::AudioMixerGroup;
using Engine::Decibels;

namespace {

TEST(Decibels, ConvertToLinearGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10 to the power of decibels / 20, so -6 gives 0.50119. At -80 that would be 0.0001,
    // ten times the tolerance, so the floor has to be cut to zero.
    for (Case c : {Case{0.0f, 1.0f}, Case{-6.0f, 0.50119f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f},
                   Case{-120.0f, 0.0f}, Case{6.0f, 1.99526f}}) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(Decibels::ToLinear(c.decibels), c.gain, 1e-5f);
    }
    EXPECT_EQ(Decibels::ToLinear(-80.0f), 0.0f) << "silence is exact, not merely quiet";
}

TEST(Decibels, ConvertFromLinearGainWithSilenceAtTheFloor) {
    EXPECT_NEAR(Decibels::FromLinear(1.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Decibels::FromLinear(0.1f), -20.0f, 1e-4f);
    // Zero and negative gains have no logarithm; they map to the floor instead of minus infinity
    // or NaN.
    EXPECT_EQ(Decibels::FromLinear(0.0f), -80.0f);
    EXPECT_EQ(Decibels::FromLinear(-1.0f), -80.0f);
}

TEST(AudioMixer, ExposedParametersReadAndWriteTheirGroupsVolume) {
    AudioMixer mixer("Main");
    AudioMixerGroup* sfx = mixer.AddGroup("SFX");
    mixer.ExposeVolume("SoundVolume", *sfx);

    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.0f);
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -6.0f));
    EXPECT_EQ(sfx->VolumeDecibels(), -6.0f);
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), -6.0f);
    // A value below the floor is clamped, so -80 is what comes back.
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -200.0f));
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), -80.0f);
    EXPECT_EQ(mixer.Master()->VolumeDecibels(), 0.0f);
}

TEST(AudioMixer, UnknownParametersChangeNothing) {
    AudioMixer mixer;
    mixer.ExposeVolume("SoundVolume", *mixer.Master());
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", -80.0f));
    // An empty optional tells an unknown name apart from a volume of 0 dB.
    EXPECT_FALSE(mixer.GetFloat("MusicVolume").has_value());
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.0f);
}

TEST(AudioMixer, RejectsDuplicateNamesAndForeignGroups) {
    AudioMixer mixer;
    AudioMixer other("Other");
    mixer.ExposeVolume("SoundVolume", *mixer.Master());
    // A different group does not help: the name itself is taken.
    EXPECT_THROW(mixer.ExposeVolume("SoundVolume", *mixer.AddGroup("SFX")), std::invalid_argument);
    EXPECT_THROW(mixer.ExposeVolume("", *mixer.Master()), std::invalid_argument);
    EXPECT_THROW(mixer.ExposeVolume("Music", *other.Master()), std::invalid_argument);
    EXPECT_THROW(mixer.AddGroup("Stray", other.Master()), std::invalid_argument);
}

TEST(AudioMixer, GroupGainIsTheProductDownTheTree) {
    AudioMixer mixer;
    AudioMixerGroup* sfx = mixer.AddGroup("SFX");
    AudioMixerGroup* ui = mixer.AddGroup("UI", sfx);
    mixer.Master()->SetVolumeDecibels(-20.0f);
    sfx->SetVolumeDecibels(-6.0f);
    // UI stays at 0 dB and adds a factor of 1, which leaves 0.1 * 0.50119, about 0.0501.
    EXPECT_NEAR(ui->Gain(), 0.1f * 0.50119f, 1e-5f);
    EXPECT_EQ(mixer.FindGroup("UI"), ui);
    EXPECT_EQ(ui->Mixer(), &mixer);
    sfx->SetVolumeDecibels(-80.0f);
    EXPECT_EQ(ui->Gain(), 0.0f);
}

using MixerRoutingTest = NullAudioTest;

TEST_F(MixerRoutingTest, SourcesAreHeardAtVolumeTimesGroupGainFromTheNextUpdate) {
    AudioMixer mixer;
    AudioMixerGroup* sfx = mixer.AddGroup("SFX");
    mixer.ExposeVolume("SoundVolume", *sfx);
    Engine::AudioSource* source = AddSource(Tone("click", 5.0));
    source->SetVolume(0.5f);
    source->SetOutputAudioMixerGroup(sfx);
    source->Play();
    Frame();
    EXPECT_FLOAT_EQ(Heard(source), 0.5f);

    struct Step {
        float decibels;
        float heard;
    };
    // The source's volume halves the group gain: 0.5 * 0.50119 is 0.25059. The last step returns
    // to 0 dB to show that silence did not end the sound.
    for (Step step : {Step{-6.0f, 0.25059f}, Step{-20.0f, 0.05f}, Step{-80.0f, 0.0f}, Step{0.0f, 0.5f}}) {
        SCOPED_TRACE(step.decibels);
        mixer.SetFloat("SoundVolume", step.decibels);
        Frame();
        EXPECT_NEAR(Heard(source), step.heard, 1e-5f);
    }

    source->SetMute(true);
    Frame();
    EXPECT_EQ(Heard(source), 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "a muted source plays on unheard";

    source->SetMute(false);
    source->SetOutputAudioMixerGroup(nullptr);
    mixer.SetFloat("SoundVolume", -80.0f);
    Frame();
    EXPECT_FLOAT_EQ(Heard(source), 0.5f) << "off the group, its level no longer applies";
}

}  // namespace
