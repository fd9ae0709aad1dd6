// The interface and train sounds: all there under their names, of sane length and level, the ride
// loops joining without a click, the one-shots starting and ending in silence, and every run the same.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "content/audio/audio_clip_names.h"
#include "content/audio/audio_library.h"
#include "content/content_test_support.h"

namespace {

using Content::AudioClipData;
using ContentTest::Db;

const std::vector<AudioClipData>& Effects() {
    static const std::vector<AudioClipData> clips = Content::AudioLibrary::GenerateEffects();
    return clips;
}

const AudioClipData* Find(const std::string& name) {
    for (const AudioClipData& clip : Effects()) {
        if (clip.Name == name) {
            return &clip;
        }
    }
    return nullptr;
}

struct Expected {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool loop;
};

// The popups ask for "UI_open" and "UI_close"; the train for a horn and a ride loop per era.
const Expected kEffects[] = {
    {"UI_open", 0.2f, 1.0f, false},
    {"UI_close", 0.2f, 1.0f, false},
    {"UI_click", 0.03f, 0.3f, false},
    {"UI_tab", 0.03f, 0.3f, false},
    {"UI_toggle", 0.05f, 0.4f, false},
    {"UI_denied", 0.1f, 0.8f, false},
    {"UI_reward", 0.5f, 2.5f, false},
    {"UI_reward_epic", 0.8f, 3.0f, false},
    {"UI_reward_legendary", 1.0f, 3.5f, false},
    {"Train_Horn_Steam", 1.2f, 4.0f, false},
    {"Train_Horn_Diesel", 1.2f, 4.0f, false},
    {"Train_Horn_Electric", 1.0f, 4.0f, false},
    {"Train_Ride_Steam", 1.0f, 8.0f, true},
    {"Train_Ride_Diesel", 1.0f, 8.0f, true},
    {"Train_Ride_Electric", 1.0f, 8.0f, true},
};

TEST(SoundEffects, EveryClipIsThereWithASaneLengthAndLevel) {
    EXPECT_EQ(Effects().size(), std::size(kEffects));
    for (const Expected& expected : kEffects) {
        const AudioClipData* clip = Find(expected.name);
        ASSERT_NE(clip, nullptr) << expected.name;
        EXPECT_EQ(clip->SampleRate, 44100) << expected.name;
        EXPECT_EQ(clip->Loop, expected.loop) << expected.name;
        EXPECT_GE(clip->DurationSeconds(), expected.minSeconds) << expected.name;
        EXPECT_LE(clip->DurationSeconds(), expected.maxSeconds) << expected.name;
        // Loud enough to hear over the music, with headroom left: about 3 dB below full scale.
        EXPECT_NEAR(Db(clip->Peak()), -3.0, 0.5) << expected.name;
    }
}

TEST(SoundEffects, ClipNamesMatchWhatTheGameLooksUp) {
    using namespace Content::ClipNames;
    for (std::string_view name : {kUiOpen, kUiClose, kHornSteam, kHornDiesel, kHornElectric, kRideSteam,
                                  kRideDiesel, kRideElectric}) {
        EXPECT_NE(Find(std::string(name)), nullptr) << name;
    }
    EXPECT_EQ(kUiOpen, "UI_open");
    EXPECT_EQ(kUiClose, "UI_close");
}

TEST(SoundEffects, RideLoopsJoinWithoutAClickOrADip) {
    for (const char* name : {"Train_Ride_Steam", "Train_Ride_Diesel", "Train_Ride_Electric"}) {
        const AudioClipData* clip = Find(name);
        ASSERT_NE(clip, nullptr) << name;
        const ContentTest::Seam seam = ContentTest::SeamOf(*clip);
        EXPECT_LE(seam.Step, seam.LargeStep) << name;
        // A loop rendered as if it had always been playing has its echoes and rumble at the start too.
        const size_t quarter = static_cast<size_t>(clip->SampleRate / 4);
        const double whole = ContentTest::Rms(clip->Samples, 0, clip->Samples.size());
        EXPECT_GT(ContentTest::Rms(clip->Samples, 0, quarter), 0.3 * whole) << name;
        EXPECT_GT(ContentTest::Rms(clip->Samples, clip->Samples.size() - quarter, quarter), 0.3 * whole)
            << name;
    }
}

TEST(SoundEffects, OneShotsStartAndEndInSilence) {
    for (const AudioClipData& clip : Effects()) {
        if (clip.Loop) {
            continue;
        }
        EXPECT_LE(std::abs(clip.Samples.front()), 64) << clip.Name;
        EXPECT_LE(std::abs(clip.Samples.back()), 64) << clip.Name;
        // The tail has died away: the last 10 ms are more than 40 dB down on the peak.
        const size_t tail = static_cast<size_t>(clip.SampleRate / 100);
        const double rms = ContentTest::Rms(clip.Samples, clip.Samples.size() - tail, tail);
        EXPECT_LT(Db(rms / 32767.0), Db(clip.Peak()) - 40.0) << clip.Name;
    }
}

TEST(SoundEffects, NeverClip) {
    for (const AudioClipData& clip : Effects()) {
        for (int16_t sample : clip.Samples) {
            ASSERT_LT(std::abs(static_cast<int>(sample)), 32767) << clip.Name;
        }
    }
}

TEST(SoundEffects, EveryRunMakesTheSameSamples) {
    const std::vector<AudioClipData> again = Content::AudioLibrary::GenerateEffects();
    ASSERT_EQ(again.size(), Effects().size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].Name, Effects()[i].Name);
        EXPECT_TRUE(again[i].Samples == Effects()[i].Samples) << again[i].Name;
    }
}

TEST(AudioClipData, QuantizesWithRoundingAndRefusesNotANumber) {
    const float in[] = {0.0f, 1.0f, -1.0f, 2.0f, 0.5f, -0.25f};
    const AudioClipData clip = AudioClipData::FromFloat("x", 8000, in, true);
    EXPECT_EQ(clip.Samples, (std::vector<int16_t>{0, 32767, -32767, 32767, 16384, -8192}));
    EXPECT_EQ(clip.SampleRate, 8000);
    EXPECT_TRUE(clip.Loop);
    EXPECT_FLOAT_EQ(clip.DurationSeconds(), 6.0f / 8000.0f);
    EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
    const float broken[] = {0.1f, std::numeric_limits<float>::quiet_NaN()};
    EXPECT_THROW(AudioClipData::FromFloat("broken", 8000, broken, false), std::invalid_argument);
    const float infinite[] = {std::numeric_limits<float>::infinity()};
    EXPECT_THROW(AudioClipData::FromFloat("infinite", 8000, infinite, false), std::invalid_argument);
}

}  // namespace
