/*
 * Checks how timeline clips switch a particle system on and off. The decision is tested first on
 * its own, from hand-made clip weights, and then through a director playing a one-second timeline
 * with a particle track bound to a real system. In each frame the first clip with at least half
 * weight decides; if there is none, the track's LeaveActiveAfterPlayback setting does. The result
 * applies to the bound system and its children.
 */
#include "ui/helpers/particle_control_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/timeline/playable_director.h"
#include "helpers_fixture.h"
#include "ui/helpers/particle_control_asset.h"
#include "ui/helpers/particle_control_track.h"

namespace {

Engine::TimelineClip Clip(double start, double duration, bool enable, double easeIn = 0.0,
                          double easeOut = 0.0) {
    return {start, duration, easeIn, easeOut, std::make_shared<ParticleControlAsset>(enable)};
}

TEST(ParticleControlMixer, TheFirstClipAtHalfWeightDecidesElseTheTrack) {
    struct Case {
        std::vector<float> weights;
        std::vector<bool> enables;
        bool leaveActive;
        bool playing;
    };
    // Weights are not added up: two clips at 0.4 make 0.8 together, but neither reaches 0.5, so
    // the track's setting decides.
    const Case cases[] = {
        {{}, {}, false, false},
        {{}, {}, true, true},
        {{0.0f}, {true}, false, false},
        {{0.49f}, {true}, false, false},
        {{0.5f}, {true}, false, true},
        {{1.0f}, {false}, true, false},
        // The first one at half weight counts, not the heaviest.
        {{0.6f, 1.0f}, {false, true}, false, false},
        {{0.3f, 0.5f}, {false, true}, false, true},
        {{0.4f, 0.4f}, {true, true}, true, true},
        {{0.4f, 0.4f}, {true, true}, false, false},
    };
    for (const Case& c : cases) {
        std::vector<Engine::TimelineClip> clips;
        std::vector<Engine::MixerInput> inputs;
        for (bool enable : c.enables) {
            clips.push_back(Clip(0, 1, enable));
        }
        // Each input points into the clips vector, so this loop must wait until the vector is
        // complete: adding a clip could move the elements and leave earlier pointers dangling.
        for (std::size_t i = 0; i < clips.size(); ++i) {
            inputs.push_back({&clips[i], c.weights[i]});
        }
        Engine::MixerFrame frame;
        frame.inputs = inputs;
        EXPECT_EQ(ParticleControlMixer::WantsPlaying(frame, c.leaveActive), c.playing)
            << "clips " << c.weights.size() << ", leave active " << c.leaveActive;
    }
}

// A factory chimney whose smoke (with a spark system below it) is switched by its timeline.
class ParticleControlTrackTest : public HelpersFixture {
protected:
    ParticleControlTrackTest() {
        Engine::GameObject* chimney = Engine::GameObject::Create("Chimney");
        smoke = chimney->AddComponent<Engine::ParticleSystem>();
        // Switched on so that a test can see the timeline switch it off again.
        smoke->Settings().prewarm = true;
        sparks = Engine::GameObject::Create("Sparks", chimney->GetTransform())
                     ->AddComponent<Engine::ParticleSystem>();
        director = Engine::GameObject::Create("Factory")->AddComponent<Engine::PlayableDirector>();
        timeline = std::make_shared<Engine::TimelineAsset>("Work", 1.0);
        track = &timeline->AddTrack<ParticleControlTrack>("Smoke");
        // The binding belongs to the director and is keyed by the track, so it can be replaced
        // without touching the timeline.
        director->SetGenericBinding(*track, smoke);
        // Both systems start by themselves at the first frame, before the timeline takes over.
        Frames(1);
    }

    Engine::ParticleSystem* smoke = nullptr;
    Engine::ParticleSystem* sparks = nullptr;
    Engine::PlayableDirector* director = nullptr;
    std::shared_ptr<Engine::TimelineAsset> timeline;
    ParticleControlTrack* track = nullptr;
};

TEST_F(ParticleControlTrackTest, PlaysWithChildrenDuringTheClipAndStopsAfterIt) {
    // On from 0.25 s to 0.65 s, half faded in at 0.35 s.
    track->clips.push_back(Clip(0.25, 0.4, true, 0.2));
    // Without this check the first step, which expects a stopped system, could pass because it had
    // never started.
    ASSERT_TRUE(smoke->IsPlaying());
    director->Play(timeline);

    struct Step {
        double at;
        bool playing;
    };
    // The weight is 0.05 / 0.2 = 0.25 at 0.3 s, too little, and 0.75 at 0.4 s, enough. With no
    // ease-out it stays full until the clip ends at 0.65 s, so 0.6 s still plays and 0.7 s does
    // not.
    const Step steps[] = {{0.1, false}, {0.3, false}, {0.4, true}, {0.6, true}, {0.7, false}, {1.0, false}};
    const double start = Engine::Time::TimeSinceStart();
    for (const Step& step : steps) {
        RunUntil(start + step.at);
        EXPECT_EQ(smoke->IsPlaying(), step.playing) << step.at;
        EXPECT_EQ(sparks->IsPlaying(), step.playing) << step.at;
    }
    // The timeline owns the system now: no starting by itself, no pre-warmed first frame.
    EXPECT_FALSE(smoke->Settings().playOnAwake);
    EXPECT_FALSE(smoke->Settings().prewarm);
    EXPECT_FALSE(director->IsPlaying());
}

TEST_F(ParticleControlTrackTest, LeaveActiveAfterPlaybackKeepsItGoingOutsideTheClips) {
    track->LeaveActiveAfterPlayback = true;
    // This clip switches off, from 0.2 s to 0.4 s, in a track that otherwise leaves the system on.
    track->clips.push_back(Clip(0.2, 0.2, false));
    director->Play(timeline);
    const double start = Engine::Time::TimeSinceStart();
    RunUntil(start + 0.1);
    EXPECT_TRUE(smoke->IsPlaying());
    RunUntil(start + 0.3);
    EXPECT_FALSE(smoke->IsPlaying());
    // The timeline lasts 1 s, so this is well after its end. The system resumed after the clip and
    // was not stopped with the director.
    RunUntil(start + 2.0);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_TRUE(smoke->IsPlaying());
}

TEST_F(ParticleControlTrackTest, AnUnboundTrackTouchesNothing) {
    track->clips.push_back(Clip(0.0, 1.0, false));
    // The fixture has already bound the smoke, so the binding has to be removed here.
    director->SetGenericBinding(*track, nullptr);
    director->Play(timeline);
    RunUntil(2.0);
    // The clip covers the whole timeline and would have stopped the smoke if it were still bound.
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_TRUE(smoke->Settings().playOnAwake);
}

}  // namespace
