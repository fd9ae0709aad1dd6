/*
 * Checks the linear distance rolloff first as a pure function, then as the level at which a source
 * is heard through the audio system. Both use the same table of distances and gains, so the
 * formula and the running system must agree, the latter within a looser tolerance. The fixture
 * tests place listener and source, run a frame, and only then read the level. The last test
 * settles which listener counts when two are enabled, one, or none.
 */
#include "engine/audio/distance_rolloff.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "support/captured_log.h"

using Engine::DistanceRolloff;

namespace {

// The train's sources: full level within 10 m, silent from 1500 m.
constexpr float kMin = 10.0f;
constexpr float kMax = 1500.0f;

struct DistanceCase {
    float distance;
    float gain;
};
// The fade spans 1490 m, so the midpoint is 755 m, and 1127.5 m gives (1500 - 1127.5) / 1490 =
// 0.25. Distances outside the span are clamped to 1 or 0.
constexpr DistanceCase kLinearCases[] = {
    {0.0f, 1.0f}, {kMin, 1.0f}, {(kMin + kMax) / 2, 0.5f}, {1127.5f, 0.25f}, {kMax, 0.0f}, {3000.0f, 0.0f},
};

TEST(DistanceRolloff, FallsLinearlyFromMinimumToMaximumDistance) {
    for (DistanceCase c : kLinearCases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(DistanceRolloff::Linear(c.distance, kMin, kMax), c.gain, 1e-6f);
    }
}

TEST(DistanceRolloff, SpatialBlendMixesFadingWithNone) {
    EXPECT_EQ(DistanceRolloff::Blended(3000.0f, kMin, kMax, 0.0f), 1.0f);
    // At 755 m the full fade gives 0.5; half a blend lies midway between that and no fading: 0.75.
    EXPECT_NEAR(DistanceRolloff::Blended(755.0f, kMin, kMax, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(DistanceRolloff::Blended(755.0f, kMin, kMax, 1.0f), 0.5f, 1e-6f);
}

TEST(DistanceRolloff, NoFadingWhenTheMaximumIsNotBeyondTheMinimum) {
    // A span of zero or negative width cannot be divided by, so 50 m gives full gain although it
    // lies past both limits.
    EXPECT_EQ(DistanceRolloff::Linear(50.0f, 10.0f, 10.0f), 1.0f);
    EXPECT_EQ(DistanceRolloff::Linear(50.0f, 10.0f, 5.0f), 1.0f);
}

using ListenerTest = NullAudioTest;

TEST_F(ListenerTest, PositionedSourcesFadeWithTheListenersDistance) {
    auto* camera = Engine::GameObject::Create("Camera");
    camera->AddComponent<Engine::AudioListener>();
    Engine::AudioSource* ride = AddSource(Tone("ride", 1.0), "MainPivot");
    ride->SetLoop(true);
    ride->SetSpatialBlend(1.0f);
    ride->SetMinDistance(kMin);
    ride->SetMaxDistance(kMax);
    ride->GetTransform()->SetPosition({100.0f, 0.0f, 0.0f});
    ride->Play();
    for (DistanceCase c : kLinearCases) {
        SCOPED_TRACE(c.distance);
        // Both objects share x = 100, so the distance is exactly c.distance; measuring from the
        // origin instead would give wrong gains.
        camera->GetTransform()->SetPosition({100.0f, 0.0f, -c.distance});
        Frame();
        EXPECT_NEAR(Heard(ride), c.gain, 1e-5f);
    }
}

TEST_F(ListenerTest, WithoutAListenerTheEarsAreAtTheOrigin) {
    Engine::AudioSource* ride = AddSource(Tone("ride", 1.0));
    ride->SetSpatialBlend(1.0f);
    ride->SetMinDistance(kMin);
    ride->SetMaxDistance(kMax);
    ride->GetTransform()->SetPosition({0.0f, 0.0f, 755.0f});
    Frame();
    EXPECT_NEAR(Heard(ride), 0.5f, 1e-5f);
}

TEST_F(ListenerTest, TheFirstEnabledListenerHearsAndASecondIsReported) {
    CapturedLog log;
    auto* first = Engine::GameObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    first->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* second = Engine::GameObject::Create("StandByCamera")->AddComponent<Engine::AudioListener>();
    EXPECT_EQ(audio.Listener(), first);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0],
              "[Audio] More than one audio listener is enabled; the one on 'Camera' hears");
    Frame();
    EXPECT_EQ(Null().Listener().position, glm::vec3(1.0f, 2.0f, 3.0f));

    first->GetGameObject()->SetActive(false);
    // The choice follows the enabled state at once: no frame runs between the change and the
    // query.
    EXPECT_EQ(audio.Listener(), second);
    second->SetEnabled(false);
    EXPECT_EQ(audio.Listener(), nullptr);
}

}  // namespace
