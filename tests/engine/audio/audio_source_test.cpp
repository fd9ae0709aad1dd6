/*
 * Checks when an audio source starts, stops and reports its time, mostly with the silent backend
 * on a clock that the test moves itself. A source has one main sound, started by Play, and
 * one-shots laid over it; IsPlaying is true while either kind still sounds, and PlaybackTime
 * follows the main one. Frame runs the engine, moves the clock and then updates the audio system,
 * so a sound that has run out is over after that call. Switching a source off ends its sounds and
 * gives back their voices.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>

#include "audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/object.h"
#include "support/allocation_counter.h"
#include "support/captured_log.h"

using Engine::AudioSource;
using Engine::GameObject;

namespace {

using AudioSourceTest = NullAudioTest;

TEST_F(AudioSourceTest, NonLoopingClipStopsOnceItsLengthHasPlayedAtItsPitch) {
    struct Case {
        float pitch;
        int framesStillPlaying;  // 0.1 s frames, 1 s clip
    };
    // A 1 s clip lasts 1 / pitch seconds: at pitch 2 that is 5 frames, so 4 leave it playing and
    // the fifth ends it. At pitch 3 it is 0.33 s, which falls inside the fourth frame.
    for (Case c : {Case{1.0f, 9}, Case{2.0f, 4}, Case{0.5f, 19}, Case{3.0f, 3}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        AudioSource* source = AddSource(Tone("beep", 1.0));
        source->SetPitch(c.pitch);
        source->Play();
        Frames(c.framesStillPlaying);
        EXPECT_TRUE(source->IsPlaying());
        Frame();
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->PlaybackTime(), 0.0);
    }
}

// The output's clock ends a clip, not the engine's frames: a hitch the engine counts as a short
// frame has still played the sound on, and fixed frame steps that run ahead of the output have not.
TEST_F(AudioSourceTest, AClipLastsWhatTheOutputHasPlayedWhateverTheFramesCount) {
    struct Case {
        const char* what;
        double engineStep;
        double playedStep;
        int frames;
        bool stillPlaying;  // a 1 s clip at pitch 1, then 2
    };
    // The clip has to play 1 s. Row by row the engine counts 0.1, 3.0, 0.04 and 0.9 s, while the
    // output gets through 1.2, 0.6, 1.0 and 0.9 s of the clip, and the second set decides.
    const Case cases[] = {
        {"a hitch the engine clamps to 0.1 s", 0.1, 1.2, 1, false},
        {"frames stepped faster than the sound", 0.5, 0.1, 6, true},
        {"frames stepped slower than the sound", 0.01, 0.25, 4, false},
        {"steady frames", 0.1, 0.1, 9, true},
    };
    for (const Case& c : cases) {
        for (float pitch : {1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << c.what << ", pitch " << pitch);
            AudioSource* source = AddSource(Tone("beep", 1.0));
            source->SetPitch(pitch);
            source->Play();
            for (int i = 0; i < c.frames; ++i) {
                // Frame is not used here because it moves the engine and the output by the same
                // amount.
                driver.RunFrame(c.engineStep);
                // Dividing by the pitch makes a frame cover playedStep seconds of the clip at both
                // pitches, so one expected time serves both: at pitch 2, 0.05 s of output covers
                // 0.1 s of clip.
                played += c.playedStep / pitch;
                audio.Update();
            }
            EXPECT_EQ(source->IsPlaying(), c.stillPlaying);
            EXPECT_NEAR(source->PlaybackTime(), c.stillPlaying ? c.frames * c.playedStep : 0.0, 1e-9);
        }
    }
}

TEST_F(AudioSourceTest, PitchChangedMidwayCountsFromThen) {
    AudioSource* source = AddSource(Tone("beep", 1.0));
    source->Play();
    Frames(5);  // half of the clip
    // The half already played stays counted at the old pitch. Nine more frames at 0.5 add 0.45 s,
    // giving 0.95, and the tenth reaches the end.
    source->SetPitch(0.5f);
    Frames(9);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.95, 1e-9);
    Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnWrapsItsTimeAndPlaysOutItsPassWhenLoopingStops) {
    AudioSource* source = AddSource(Tone("hum", 1.0));
    source->SetLoop(true);
    source->Play();
    Frames(25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 1e-9);

    // 2.5 s have played, which is halfway through the third pass. With looping off that pass still
    // runs out: four frames bring it to 0.9 and the fifth ends it.
    source->SetLoop(false);
    Frames(4);
    EXPECT_TRUE(source->IsPlaying());
    Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndStopEndsEverything) {
    AudioSource* source = AddSource(Tone("beep", 1.0));
    source->Play();
    Frames(7);
    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0.0);
    Frames(9);
    EXPECT_TRUE(source->IsPlaying());

    // This one-shot would outlive the last 0.1 s of the clip, so the checks below show that Stop
    // ends both.
    source->PlayOneShot(Tone("click", 0.5));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipWithoutTouchingIt) {
    auto music = Tone("music", 1.0);
    AudioSource* source = AddSource(music);
    source->Play();
    Frames(2);
    source->PlayOneShot(Tone("open", 0.3));
    Frame();
    source->PlayOneShot(Tone("open", 0.3));  // the first still plays: both do
    Frames(2);
    EXPECT_EQ(source->Clip(), music);
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 1e-9);
    Frames(5);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsAloneKeepTheSourcePlayingUntilTheLongestEndsAtThePitch) {
    AudioSource* source = AddSource(nullptr);
    source->SetPitch(2.0f);
    source->PlayOneShot(Tone("short", 0.2));
    source->PlayOneShot(Tone("long", 0.6));
    // At pitch 2 the sounds last 0.1 and 0.3 s, so after 0.2 s the long one alone keeps the source
    // playing.
    Frames(2);
    EXPECT_TRUE(source->IsPlaying());
    Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainSoundButNotTheOneShots) {
    AudioSource* source = AddSource(Tone("a", 1.0));
    source->Play();
    source->PlayOneShot(Tone("click", 0.3));
    source->SetClip(Tone("b", 1.0));
    // The click is what still plays. Setting the new clip does not start it, or the source would
    // play on past the click's 0.3 s.
    EXPECT_TRUE(source->IsPlaying());
    Frames(3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWithAnEmptyOne) {
    CapturedLog log;
    AudioSource* source = AddSource(nullptr);
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(Engine::AudioClip::FromPcm16("empty", {}, 8000));
    source->Play();
    source->PlayOneShot(source->Clip());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(AudioSourceTest, StopsWheneverItStopsBeingActiveAndEnabled) {
    struct Case {
        const char* name;
        std::function<void(AudioSource*, GameObject* parent)> switchOff;
        bool sourceSurvives;
    };
    const Case cases[] = {
        {"object deactivated", [](AudioSource* s, GameObject*) { s->GetGameObject()->SetActive(false); },
         true},
        {"parent deactivated", [](AudioSource*, GameObject* parent) { parent->SetActive(false); }, true},
        {"component disabled", [](AudioSource* s, GameObject*) { s->SetEnabled(false); }, true},
        {"object destroyed", [](AudioSource* s, GameObject*) { Engine::Object::Destroy(s->GetGameObject()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Train");
        GameObject* child = GameObject::Create("Horn", parent->GetTransform());
        auto* source = child->AddComponent<AudioSource>();
        source->SetClip(Tone("horn", 1.0));
        // Looping keeps the main sound from ending by itself, so its stop comes from the switch.
        source->SetLoop(true);
        source->SetPlayOnAwake(false);
        source->Play();
        source->PlayOneShot(Tone("click", 0.5));
        // Kept as a number because the source may be gone, or have no voice, when the backend is
        // asked about it.
        const int voice = source->BackendVoice();
        ASSERT_GE(voice, 0);
        Frame();
        c.switchOff(source, parent);
        Frame();
        EXPECT_EQ(Null().HeardGain(voice), 0.0f) << "the voice is released";
        if (c.sourceSurvives) {
            EXPECT_FALSE(source->IsPlaying());
        }
        Engine::Object::Destroy(parent);
        Frame();
    }
    // This also covers the voices of the one-shots, which were not followed by number.
    EXPECT_EQ(Null().LiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, SwitchedBackOnItStaysStoppedUnlessPlayOnAwake) {
    AudioSource* source = AddSource(Tone("ride", 1.0));
    source->SetPlayOnAwake(false);
    source->Play();
    source->GetGameObject()->SetActive(false);
    source->GetGameObject()->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipFromItsStartAtEveryEnable) {
    GameObject* pivot = GameObject::Create("MainPivot");
    // Inactive before the source is added, so the clip can be set ahead of the first enable, which
    // is what starts it.
    pivot->SetActive(false);
    auto* source = pivot->AddComponent<AudioSource>();
    source->SetClip(Tone("ride", 2.0));
    EXPECT_TRUE(source->PlayOnAwake());
    EXPECT_FALSE(source->IsPlaying());

    pivot->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    Frames(5);
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 1e-9);

    // No frame runs in between: the switch itself stops the clip and starts it again from 0.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0.0);

    source->SetPlayOnAwake(false);
    pivot->SetActive(false);
    pivot->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingASourceThatIsNotActiveAndEnabledWarnsAndDoesNothing) {
    CapturedLog log;
    AudioSource* source = AddSource(Tone("horn", 1.0), "Horn");
    source->SetPlayOnAwake(false);
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(Tone("click", 0.1));
    EXPECT_FALSE(source->IsPlaying());
    // Play and PlayOneShot warn once each; the assertion ends the test before a shorter list is
    // indexed.
    ASSERT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(log.Warnings()[0],
              "[Audio] Play ignored: the audio source on 'Horn' is not active and enabled");
}

// Built without the fixture, since the audio system has to be destroyed in the middle of the test.
TEST(AudioSourceWithoutSystem, KeepsItsStateAndStaysSilent) {
    Engine::Runtime runtime;
    Engine::FrameDriver driver(runtime);
    auto audio = std::make_unique<Engine::AudioSystem>(std::make_unique<Engine::NullAudioBackend>());
    auto* voiced = GameObject::Create("Voiced")->AddComponent<AudioSource>();
    voiced->SetClip(Tone("beep", 0.5));
    voiced->Play();
    EXPECT_GE(voiced->BackendVoice(), 0);

    audio.reset();  // the system goes first: the source loses its voice, not its state
    EXPECT_EQ(voiced->BackendVoice(), -1);
    auto* silent = GameObject::Create("Silent")->AddComponent<AudioSource>();
    silent->SetClip(Tone("beep", 0.5));
    silent->Play();
    // With no output clock the engine's frames time the clips: 0.3 s leaves the 0.5 s clips
    // playing, and 0.6 s is past their end.
    driver.RunFrame(0.3);
    EXPECT_TRUE(voiced->IsPlaying());
    EXPECT_TRUE(silent->IsPlaying());
    driver.RunFrame(0.3);
    EXPECT_FALSE(voiced->IsPlaying());
    EXPECT_FALSE(silent->IsPlaying());
}

TEST_F(AudioSourceTest, SteadyFramesAllocateNothing) {
    GameObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    AudioSource* music = AddSource(Tone("music", 5.0));
    music->Play();
    AudioSource* ride = AddSource(Tone("ride", 1.0));
    ride->SetLoop(true);
    ride->SetSpatialBlend(1.0f);
    ride->Play();
    ride->PlayOneShot(Tone("horn", 0.5));
    Frame();

    for (int i = 0; i < 10; ++i) {
        driver.RunFrame(0.1);
        // Created after the engine's frame, so the count covers the audio update alone.
        AllocationCounter audioOnly;
        audio.Update();
        EXPECT_EQ(audioOnly.Count(), 0u) << "frame " << i;
    }
}

}  // namespace
