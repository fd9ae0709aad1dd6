/*
 * Drives particle systems through whole engine frames at a fixed 1/60 s step and checks what
 * emission, ageing, prewarming, stopping and drawing leave behind. The fixture seeds the runtime's
 * shared random source, so each test begins from the same numbers. A test creates a system,
 * adjusts its settings and then runs frames: the first frame starts playback and the later ones
 * count as emission time, which is why some frame counts carry an extra 1.
 */
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/billboard_renderer.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

using Engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        Engine::Runtime::Current().Random().Seed(7);
        driver.SetFixedStep(1.0 / 60.0);
    }

    // Settings are written after AddComponent but before the next frame, which is when a system
    // that plays on awake starts and, if asked, prewarms.
    ParticleSystem* MakeSystem(float rate, float lifetime, bool prewarm = false,
                               Engine::Transform* parent = nullptr) {
        auto* system = Engine::GameObject::Create("Smoke", parent)->AddComponent<ParticleSystem>();
        system->Settings().emissionRate = rate;
        system->Settings().lifetime = lifetime;
        system->Settings().prewarm = prewarm;
        return system;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            driver.RunFrame();
        }
    }

    // The driver is initialised from the runtime, so the runtime has to be declared first.
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
};

TEST_F(ParticleSystemTest, EmitsRateTimesTime) {
    // A 10 s lifetime outlasts the 4 s of the test, so nothing dies and the count is purely what
    // was emitted.
    ParticleSystem* system = MakeSystem(10.0f, 10.0f);
    Frames(1);  // the first frame starts it (play on awake)
    EXPECT_TRUE(system->IsPlaying());
    struct Step {
        int frames;
        int expected;
    };
    // 1 s, 2.5 s, 4 s in all: 10 a second.
    const Step steps[] = {{60, 10}, {90, 25}, {90, 40}};
    for (const Step& step : steps) {
        Frames(step.frames);
        EXPECT_EQ(system->ParticleCount(), step.expected);
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* system = MakeSystem(20.0f, 0.5f);
    // 120 frames are 2 s, enough to emit 40 particles, but only those of the last 0.5 s are still
    // alive: 20 * 0.5 = 10.
    Frames(1 + 120);
    EXPECT_EQ(system->ParticleCount(), 10);
    for (const auto& particle : system->Particles()) {
        EXPECT_LT(particle.age, 0.5f);
    }
}

TEST_F(ParticleSystemTest, PrewarmStartsInTheSteadyState) {
    ParticleSystem* system = MakeSystem(10.0f, 3.0f, true);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 30);
    // Seven frames are about 0.117 s, a little more than the 0.1 s between emissions, so the
    // samples fall at different points of the cycle. Births and deaths must balance at 10 * 3 = 30
    // each time.
    for (int i = 0; i < 10; ++i) {
        Frames(7);
        EXPECT_EQ(system->ParticleCount(), 30);
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheRestFadeOut) {
    ParticleSystem* system = MakeSystem(10.0f, 1.0f);
    // One starting frame and 30 more, 0.5 s, give 5 particles. Another 45 frames (0.75 s) outlast
    // only the older ones; 20 on top make 65 frames, past the 1 s lifetime.
    Frames(31);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    const int alive = system->ParticleCount();
    EXPECT_EQ(alive, 5);
    Frames(45);
    EXPECT_LT(system->ParticleCount(), alive);
    EXPECT_GT(system->ParticleCount(), 0);
    Frames(20);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenUnlessAskedNotTo) {
    ParticleSystem* parent = MakeSystem(10.0f, 1.0f);
    ParticleSystem* child = MakeSystem(10.0f, 1.0f, false, parent->GetTransform());
    parent->Settings().playOnAwake = false;
    child->Settings().playOnAwake = false;
    Frames(2);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop(false);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    // The parent is already stopped, yet the call must still reach the child.
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, BillboardsRiseGrowAndFade) {
    ParticleSystem* system = MakeSystem(10.0f, 2.0f, true);
    system->Settings().startSize = 0.5f;
    system->Settings().endSize = 2.0f;
    Frames(1);
    const auto* renderer = system->GetComponent<Engine::BillboardRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->SharedMaterial(), nullptr);
    ASSERT_EQ(renderer->Billboards().size(), system->Particles().size());
    for (std::size_t i = 0; i < system->Particles().size(); ++i) {
        const auto& particle = system->Particles()[i];
        const auto& billboard = renderer->Billboards()[i];
        // At age 1 s of 2 s life is 0.5, so the size is 0.5 + 1.5 * 0.5 = 1.25. Alpha peaks at 0.8
        // and is close to zero at both ends.
        const float life = particle.age / 2.0f;
        EXPECT_NEAR(billboard.size, 0.5f + 1.5f * life, 1e-4f);
        EXPECT_GT(billboard.position.y, 0.0f);
        EXPECT_LE(billboard.color.a, 0.8f + 1e-5f);
        if (life > 0.9f || life < 0.015f) {
            EXPECT_LT(billboard.color.a, 0.1f);
        }
    }
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsExactly) {
    auto run = [this] {
        Engine::Runtime::Current().Random().Seed(99);
        ParticleSystem* system = MakeSystem(15.0f, 2.0f);
        system->Settings().shape = Engine::EmitShape::Sphere;
        Frames(40);
        std::vector<glm::vec3> positions;
        for (const auto& p : system->Particles()) {
            positions.push_back(p.position);
        }
        // The old system must be gone before the next seeding: left alive, it would draw from the
        // same random source and shift the second run's numbers.
        Engine::Object::Destroy(system->GetGameObject());
        Frames(1);
        return positions;
    };
    const auto first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

}  // namespace

#include "engine/render/camera.h"
#include "engine/render/null_renderer.h"
#include "support/allocation_counter.h"

namespace {

TEST_F(ParticleSystemTest, ASteadyFrameOfSmokeAndDrawingDoesNotAllocate) {
    Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    // Prewarming holds the count near 30, so buffers sized during the warm-up have no reason to
    // grow later.
    ParticleSystem* system = MakeSystem(10.0f, 3.0f, true);
    system->GetTransform()->SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    Engine::NullRenderer renderer;
    // Warm up: the first frames size every buffer.
    for (int i = 0; i < 5; ++i) {
        driver.RunFrame();
        renderer.Render(640, 360);
    }
    std::size_t frames = 0, drawing = 0;
    for (int i = 0; i < 30; ++i) {
        {
            AllocationCounter counter;
            driver.RunFrame();
            frames += counter.Count();
        }
        AllocationCounter counter;
        renderer.Render(640, 360);
        drawing += counter.Count();
    }
    EXPECT_EQ(frames, 0u);
    EXPECT_EQ(drawing, 0u);
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
}

}  // namespace
