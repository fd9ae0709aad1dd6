// OpenAL without a sound card: the loopback device (ALC_SOFT_loopback) mixes only when asked, so
// these tests render the samples by hand and listen to them. Should the library lack the extension,
// the tests are skipped with the reason in the log.
#include "engine/audio/open_al_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/logger.h"
#include "support/captured_log.h"

using Engine::AudioSource;
using Engine::OpenAlBackend;

namespace {

constexpr int kRate = 48000;

// Filled while the fixture is being constructed and read again in SetUp, which reports it as the
// reason for the skip.
std::string g_loopbackFailure;

// The fixture's base class needs a backend during construction, before a test can be skipped. A
// missing loopback device is therefore replaced by the null backend here, and SetUp does the
// skipping.
std::unique_ptr<Engine::IAudioBackend> LoopbackOrNull() {
    if (auto loopback = OpenAlBackend::OpenLoopback(kRate, &g_loopbackFailure)) {
        return loopback;
    }
    Engine::Logger::Write(Engine::LogType::Warning,
                          "[Audio] OpenAL loopback tests skipped: " + g_loopbackFailure);
    return std::make_unique<Engine::NullAudioBackend>();
}

// Root mean square of each channel.
struct Level {
    float left = 0.0f;
    float right = 0.0f;
    float Loudest() const { return std::max(left, right); }
};

// Runs the audio system on a loopback device, so device time advances only through Listen. A test
// changes a source, calls Frame to pass the change on, then calls Listen to measure the result.
class LoopbackTest : public AudioTest {
protected:
    LoopbackTest() : AudioTest(LoopbackOrNull()) {}

    void SetUp() override {
        if (Device() == nullptr) {
            GTEST_SKIP() << "no OpenAL loopback device: " << g_loopbackFailure;
        }
    }

    // Null when the fallback backend is in use, which is how SetUp recognises it. Listen
    // dereferences the result unchecked and relies on that skip.
    OpenAlBackend* Device() { return dynamic_cast<OpenAlBackend*>(&audio.Backend()); }

    // Mixes `settle` frames and drops them (OpenAL eases gain changes in over a few milliseconds),
    // then measures the next `frames`.
    Level Listen(int frames = 4800, int settle = 1024) {
        // Both renders write to the start of the same buffer, so it must hold the longer of the
        // two, at two samples per frame.
        std::vector<float> samples(2 * static_cast<std::size_t>(std::max(frames, settle)));
        Device()->RenderSamples(samples.data(), settle);
        Device()->RenderSamples(samples.data(), frames);
        double left = 0.0;
        double right = 0.0;
        for (int i = 0; i < frames; ++i) {
            left += samples[2 * i] * samples[2 * i];
            right += samples[2 * i + 1] * samples[2 * i + 1];
        }
        return {static_cast<float>(std::sqrt(left / frames)), static_cast<float>(std::sqrt(right / frames))};
    }

    // Looping keeps the two-second tone going however often Listen is called. The source is
    // returned stopped; the test has to call Play.
    AudioSource* Looping(double frequency = 440.0, std::string name = "Speaker") {
        AudioSource* source = AddSource(Tone("tone", 2.0, kRate, frequency), std::move(name));
        source->SetLoop(true);
        return source;
    }
};

TEST_F(LoopbackTest, APlayingSourceIsHeardAndAStoppedOneFallsSilent) {
    AudioSource* source = Looping();
    Frame();
    EXPECT_EQ(Listen().Loudest(), 0.0f);

    source->Play();
    Frame();
    Level playing = Listen();
    EXPECT_GT(playing.left, 0.05f);
    EXPECT_NEAR(playing.left, playing.right, 1e-4f) << "a 2D source without pan is centred";

    source->Stop();
    Frame();
    EXPECT_EQ(Listen().Loudest(), 0.0f);
}

TEST_F(LoopbackTest, MuteAndMixerLevelsScaleWhatIsRendered) {
    Engine::AudioMixer mixer;
    mixer.ExposeVolume("SoundVolume", *mixer.AddGroup("SFX"));
    AudioSource* source = Looping();
    source->SetOutputAudioMixerGroup(mixer.FindGroup("SFX"));
    source->Play();
    Frame();
    // The later levels are compared with this one as ratios, so the tone's own amplitude cancels
    // out.
    const float full = Listen().Loudest();
    ASSERT_GT(full, 0.05f);

    struct Case {
        float decibels;
        float ratio;
    };
    // A gain is 10^(dB / 20): -6 dB gives 0.50119 and -20 dB gives 0.1. At -80 dB the formula
    // would still leave 0.0001, but the mixer has to treat it as complete silence, hence the exact
    // comparison below.
    for (Case c : {Case{-6.0f, 0.50119f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f}}) {
        SCOPED_TRACE(c.decibels);
        mixer.SetFloat("SoundVolume", c.decibels);
        Frame();
        float level = Listen().Loudest();
        if (c.ratio == 0.0f) {
            EXPECT_EQ(level, 0.0f);
        } else {
            EXPECT_NEAR(level / full, c.ratio, 0.02f * c.ratio);
        }
    }

    // Back to 0 dB first, so that the silence that follows can only come from the mute.
    mixer.SetFloat("SoundVolume", 0.0f);
    source->SetMute(true);
    Frame();
    EXPECT_EQ(Listen().Loudest(), 0.0f);
    source->SetMute(false);
    Frame();
    EXPECT_NEAR(Listen().Loudest(), full, 0.02f * full);
}

TEST_F(LoopbackTest, PositionedSoundFollowsTheLinearRolloff) {
    // Away from the origin, so that a flipped axis would show as a wrong distance.
    const glm::vec3 ears(5.0f, 0.0f, 100.0f);
    Engine::GameObject::Create("Camera")->AddComponent<Engine::AudioListener>()->GetTransform()->SetPosition(
        ears);
    AudioSource* ride = Looping(440.0, "MainPivot");
    ride->SetSpatialBlend(1.0f);
    ride->SetMinDistance(10.0f);
    ride->SetMaxDistance(1500.0f);
    ride->GetTransform()->SetPosition(ears + glm::vec3(0.0f, 0.0f, 10.0f));
    ride->Play();
    Frame();
    // At the minimum distance the rolloff gain is 1, which makes this the reference for the ratios
    // below.
    const float atMinimum = Listen().Loudest();
    ASSERT_GT(atMinimum, 0.05f);

    struct Case {
        float distance;
        float ratio;
    };
    // With a span of 1490 m, 755 m gives 745 / 1490 = 0.5. At 5 m the ratio stays 1, because
    // coming closer than the minimum must not make the source louder.
    for (Case c : {Case{5.0f, 1.0f}, Case{755.0f, 0.5f}, Case{1127.5f, 0.25f}, Case{1500.0f, 0.0f},
                   Case{3000.0f, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        ride->GetTransform()->SetPosition(ears + glm::vec3(0.0f, 0.0f, c.distance));
        Frame();
        float level = Listen().Loudest();
        if (c.ratio == 0.0f) {
            EXPECT_EQ(level, 0.0f);
        } else {
            EXPECT_NEAR(level / atMinimum, c.ratio, 0.02f);
        }
    }
}

TEST_F(LoopbackTest, SidesFollowTheEngineAxesAndTheStereoPan) {
    auto* camera = Engine::GameObject::Create("Camera");
    camera->AddComponent<Engine::AudioListener>();
    AudioSource* horn = Looping(440.0, "Horn");
    horn->SetSpatialBlend(1.0f);
    horn->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});  // x is right of a listener facing +z
    horn->Play();
    Frame();
    Level facingForward = Listen();
    // Only the side is checked, with a wide margin, and not the exact division between the
    // channels.
    EXPECT_GT(facingForward.right, 2.0f * facingForward.left);

    // Half a turn about y makes the listener face -z, so the unmoved horn is now on its left.
    camera->GetTransform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    Frame();
    Level facingBack = Listen();
    EXPECT_GT(facingBack.left, 2.0f * facingBack.right);

    // The camera stays turned round with the horn on its left. If position still counted at blend
    // 0, the pan of 1 would not come out louder on the right.
    horn->SetSpatialBlend(0.0f);
    for (float pan : {-1.0f, 1.0f}) {
        SCOPED_TRACE(pan);
        horn->SetPanStereo(pan);
        Frame();
        Level level = Listen();
        float toward = pan < 0 ? level.left : level.right;
        float away = pan < 0 ? level.right : level.left;
        EXPECT_GT(toward, 2.0f * away);
    }
}

TEST_F(LoopbackTest, OneShotsSoundOverTheMainClipAtItsGainAndEnd) {
    AudioSource* source = Looping(440.0);
    source->Play();
    Frame(0.01);
    const float alone = Listen().Loudest();

    source->PlayOneShot(Tone("open", 0.25, kRate, 660.0));
    Frame(0.01);
    // Tones of different frequency add by power, so two of equal amplitude reach about 1.41 times
    // the level of one; 1.2 leaves a margin below that.
    EXPECT_GT(Listen().Loudest(), 1.2f * alone);
    Listen(kRate / 4);  // past the one-shot's end
    Frame(0.3);
    EXPECT_NEAR(Listen().Loudest(), alone, 0.02f * alone);

    // Stopping the main clip first shows that a one-shot sounds without it.
    source->Stop();
    source->PlayOneShot(Tone("open", 0.25, kRate, 660.0));
    Frame(0.01);
    // Each of these short calls mixes 1024 + 480 frames, about 31 ms. Both together stay well
    // inside the 250 ms one-shot, so the silence measured after muting cannot be its end.
    EXPECT_GT(Listen(kRate / 100).Loudest(), 0.05f);
    source->SetMute(true);
    Frame(0.01);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Listen(kRate / 100).Loudest(), 0.0f) << "one-shots follow the source's mute";
}

TEST_F(LoopbackTest, AClipThatDoesNotLoopEndsByItselfAndItsBufferGoesWithIt) {
    auto clip = Tone("click", 0.05, kRate);
    AudioSource* source = AddSource(clip);
    source->Play();
    Frame(0.01);
    // The clip has only 2400 frames, so nothing is dropped for settling; the default 1024 would
    // use up much of it.
    EXPECT_GT(Listen(kRate / 100, 0).Loudest(), 0.05f);
    // Dropping 2400 more frames after the 480 already mixed puts the measurement past the clip's
    // end.
    EXPECT_EQ(Listen(kRate / 100, kRate / 20).Loudest(), 0.0f);
    // The end of playback does not release the buffer; it stays while the clip is still in use.
    EXPECT_EQ(Device()->BufferCount(), 1);

    // The source and the local pointer both let go of the clip; the next frame must then free its
    // buffer.
    source->SetClip(nullptr);
    clip.reset();
    Frame(0.01);
    EXPECT_EQ(Device()->BufferCount(), 0);
}

TEST_F(LoopbackTest, AClipPlaysUntilTheDeviceHasMixedItWhateverTheFramesDo) {
    // Frames outpace the device here (nothing is rendered between them), as in a fast fixed step:
    // the clip is not cut short, and it ends once the device has mixed its last sample.
    AudioSource* source = AddSource(Tone("beep", 1.0, kRate));
    source->Play();
    Frames(20);
    EXPECT_TRUE(source->IsPlaying());
    // Exactly half of the 48000-frame clip, with no settling frames that would upset the count.
    // The second half below then reaches the last sample.
    EXPECT_GT(Listen(kRate / 2, 0).Loudest(), 0.05f);
    Frames(20);
    EXPECT_TRUE(source->IsPlaying()) << "half of it mixed";
    Listen(kRate / 2, 0);
    // The source learns from a frame that the device has finished, so one runs before IsPlaying is
    // read.
    Frame(0.01);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Listen().Loudest(), 0.0f);
}

TEST(OpenAlDevice, ADeviceThatDoesNotOpenFallsBackToSilenceWithOneWarning) {
    CapturedLog log;
    std::unique_ptr<Engine::IAudioBackend> backend =
        Engine::AudioSystem::OpenDeviceOrSilence("no such device");
    EXPECT_EQ(backend->Name(), "null");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0],
              "[Audio] No sound device could be opened (the OpenAL device 'no such device' did not open); "
              "the game plays without sound");
}

TEST(OpenAlDevice, TheSilentDriverGivesARealTimeDevice) {
    // OpenAL reads its driver list once per process, so this runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "null", 1);
            Engine::Runtime runtime;
            Engine::FrameDriver driver(runtime);
            Engine::AudioSystem audio(Engine::AudioSystem::OpenDeviceOrSilence());
            auto* source = Engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
            source->SetClip(Tone("beep", 0.2));
            source->Play();
            // The device plays in real time, whatever the frames say: a fifth of a second of frames
            // at once leaves the clip playing, and it ends within a few seconds of real time.
            for (int i = 0; i < 2; ++i) {
                driver.RunFrame(0.1);
                audio.Update();
            }
            const bool playedOn = source->IsPlaying();
            for (int i = 0; i < 300 && source->IsPlaying(); ++i) {
                // At most 300 waits of 10 ms, about 3 s, and the loop ends as soon as the clip
                // does. The frames in between let the source notice the end.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                driver.RunFrame(0.1);
                audio.Update();
            }
            std::exit(audio.Backend().Name() == "OpenAL" && playedOn && !source->IsPlaying() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
