/*
 * Plays timelines on a director through real frames and checks what comes out: the playhead, the
 * frames handed to track mixers and the signals handed to receivers. The fixture puts a
 * PlayableDirector and a SignalReceiver on one object, and Frames drives the runtime that updates
 * them. RecordingTrack makes mixers that write what they are given into a vector owned by the
 * test, while Listen writes signal names into heard. Play only starts a pass; the tests must run
 * frames afterwards before time moves, mixers run or signals arrive.
 */
#include "engine/timeline/playable_director.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/timeline/signal_receiver.h"
#include "engine/timeline/timeline_asset.h"
#include "support/allocation_counter.h"
#include "support/captured_log.h"

namespace {

using Engine::PlayableDirector;
using Engine::TimelineAsset;

// What a recording mixer saw in one evaluated frame.
struct Seen {
    double time = 0.0;
    std::vector<float> weights;
    Engine::Object* binding = nullptr;
};

// A track whose mixer writes down every frame it is given into sink (or, with meddle set, stops that
// director from inside the evaluation).
class RecordingTrack : public Engine::TrackAsset {
public:
    // Not owned: the vector has to outlive the frames evaluated with it. Null records nothing.
    std::vector<Seen>* sink = nullptr;
    PlayableDirector* meddle = nullptr;
    std::unique_ptr<Engine::TrackMixer> CreateMixer() const override;
};

class RecordingMixer final : public Engine::TrackMixer {
public:
    // Keeps a reference, so the track must outlive its mixer. The track's sink and meddle are read
    // anew in each frame.
    explicit RecordingMixer(const RecordingTrack& track) : _track(track) {}
    void ProcessFrame(const Engine::MixerFrame& frame) override {
        if (_track.meddle != nullptr) {
            // Comes before the sink check, so a track without a sink can still meddle.
            _track.meddle->Stop();
        }
        if (_track.sink == nullptr) {
            return;
        }
        Seen seen{frame.time, {}, frame.binding};
        for (const Engine::MixerInput& input : frame.inputs) {
            // Weights are stored in the order of frame.inputs, which the mixing test compares with
            // the order in which it added its clips.
            seen.weights.push_back(input.weight);
        }
        _track.sink->push_back(std::move(seen));
    }

private:
    const RecordingTrack& _track;
};

// Defined down here because make_unique needs the complete RecordingMixer, which in turn needs the
// track's members.
std::unique_ptr<Engine::TrackMixer> RecordingTrack::CreateMixer() const {
    return std::make_unique<RecordingMixer>(*this);
}

class PlayableDirectorTest : public ::testing::Test {
protected:
    PlayableDirectorTest() {
        // The members below are already built when this body runs, so the runtime exists before
        // the first object is created. The receiver sits on the director's own object, where
        // signals are delivered.
        object = Engine::GameObject::Create("Factory");
        director = object->AddComponent<PlayableDirector>();
        receiver = object->AddComponent<Engine::SignalReceiver>();
    }

    // Runs whole frames of equal length; with the default, ten frames make one second.
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            driver.RunFrame(seconds);
        }
    }
    void Listen(const std::string& signal) {
        // The reaction runs long after this call returns, so it keeps its own copy of the name.
        receiver->AddReaction(signal, [this, signal] { heard.push_back(signal); });
    }

    // Must stay above driver: members are built in the order they are declared, and the driver is
    // given this runtime.
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Engine::GameObject* object = nullptr;
    PlayableDirector* director = nullptr;
    Engine::SignalReceiver* receiver = nullptr;
    std::vector<std::string> heard;
};

// Makes a timeline with a single track that has markers and no clips, for tests that need only
// signals or a moving playhead. An empty list gives a timeline that just runs for its duration.
std::shared_ptr<TimelineAsset> MarkedTimeline(double duration,
                                              const std::vector<std::pair<double, std::string>>& marks) {
    auto timeline = std::make_shared<TimelineAsset>("Marked", duration);
    Engine::TrackAsset& track = timeline->AddTrack("Signals");
    for (const auto& [time, signal] : marks) {
        track.markers.push_back({time, signal});
    }
    return timeline;
}

TEST_F(PlayableDirectorTest, PlaysOnePassAndStopsAtTheEnd) {
    auto timeline = std::make_shared<TimelineAsset>("Run", 0.35);
    std::vector<Seen> seen;
    timeline->AddTrack<RecordingTrack>().sink = &seen;
    // A frame before Play must evaluate nothing, which the count of three below confirms.
    Frames(1);
    director->Play(timeline);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(director->Asset(), timeline.get());
    EXPECT_DOUBLE_EQ(director->Duration(), 0.35);

    // The playhead first moves in the next frame, then by each frame's time, up to the end exactly.
    Frames(1, 0.1);
    EXPECT_NEAR(director->CurrentTime(), 0.1, 1e-6);
    Frames(1, 0.2);
    EXPECT_NEAR(director->CurrentTime(), 0.3, 1e-6);
    // 0.3 + 0.1 would pass the end, so the mixer gets a last frame at 0.35, and the director stops
    // and returns to 0 within that same frame.
    Frames(1, 0.1);
    EXPECT_EQ(director->State(), PlayableDirector::PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0.0);
    EXPECT_EQ(director->Asset(), timeline.get());

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0].time, 0.1, 1e-6);
    EXPECT_NEAR(seen[1].time, 0.3, 1e-6);
    EXPECT_DOUBLE_EQ(seen[2].time, 0.35);
    Frames(3);
    // Once stopped, the director keeps its asset but no longer evaluates it.
    EXPECT_EQ(seen.size(), 3u);
}

// Plays its timeline on its director in its first update.
class Starter : public Engine::Component {
public:
    PlayableDirector* director = nullptr;
    std::shared_ptr<const TimelineAsset> timeline;

protected:
    void Update() override {
        if (timeline != nullptr) {
            director->Play(std::move(timeline));
            // Cleared by hand so that later updates do not play again, whatever Play did with the
            // pointer it was handed.
            timeline = nullptr;
        }
    }
};

// One director has had its update when Play is called, the other still has its update to come in
// that frame. Both must stand at 0 after the first frame and at 0.1 after the second, so the order
// in which objects were created does not shift the playback.
TEST_F(PlayableDirectorTest, APlayDuringAFrameMovesFromTheNextFrameWhateverTheUpdateOrder) {
    auto timeline = MarkedTimeline(1.0, {});
    // The fixture's director updates before this starter; the second director after its starter.
    auto* after = Engine::GameObject::Create("After")->AddComponent<Starter>();
    after->director = director;
    after->timeline = timeline;
    auto* before = Engine::GameObject::Create("Before")->AddComponent<Starter>();
    PlayableDirector* second = Engine::GameObject::Create("Second")->AddComponent<PlayableDirector>();
    before->director = second;
    before->timeline = timeline;

    Frames(1);
    ASSERT_TRUE(director->IsPlaying());
    ASSERT_TRUE(second->IsPlaying());
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0.0);
    EXPECT_DOUBLE_EQ(second->CurrentTime(), 0.0);
    Frames(1);
    EXPECT_NEAR(director->CurrentTime(), 0.1, 1e-6);
    EXPECT_NEAR(second->CurrentTime(), 0.1, 1e-6);
}

TEST_F(PlayableDirectorTest, MixersGetEveryClipWeightedAtThePlayheadAndTheBinding) {
    auto timeline = std::make_shared<TimelineAsset>("Mix", 1.0);
    std::vector<Seen> seen;
    auto& track = timeline->AddTrack<RecordingTrack>();
    track.sink = &seen;
    // Start, duration, ease in, ease out. This clip ends at 0.4 and fades over its last 0.2 s, so
    // at 0.3 it weighs 0.1 / 0.2 = 0.5. The next one starts at 0.2 and rises over 0.4 s: 0 at 0.2,
    // and 0.1 / 0.4 = 0.25 at 0.3.
    track.clips.push_back({0.0, 0.4, 0.0, 0.2, nullptr});
    track.clips.push_back({0.2, 0.6, 0.4, 0.0, nullptr});
    Engine::GameObject* smoke = Engine::GameObject::Create("Smoke");
    director->SetGenericBinding(track, smoke);
    EXPECT_EQ(director->GetGenericBinding(track), smoke);

    director->Play(timeline);
    Frames(3, 0.1);
    ASSERT_EQ(seen.size(), 3u);
    const std::vector<std::vector<float>> weights = {{1.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.25f}};
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // A clip that does not cover the playhead is still passed on, with weight 0, so the inputs
        // keep their places.
        ASSERT_EQ(seen[i].weights.size(), 2u);
        EXPECT_NEAR(seen[i].weights[0], weights[i][0], 1e-5f) << "frame " << i;
        EXPECT_NEAR(seen[i].weights[1], weights[i][1], 1e-5f) << "frame " << i;
        EXPECT_EQ(seen[i].binding, smoke);
    }

    // A destroyed binding reaches the mixer as none.
    Engine::Object::Destroy(smoke);
    Frames(2);
    EXPECT_EQ(seen.back().binding, nullptr);
    EXPECT_EQ(director->GetGenericBinding(track), nullptr);
}

TEST_F(PlayableDirectorTest, SignalsFireOncePerPassInTimeOrderAlsoWhenAFrameJumpsThem) {
    auto timeline = std::make_shared<TimelineAsset>("Signals", 1.0);
    Engine::TrackAsset& first = timeline->AddTrack("A");
    Engine::TrackAsset& second = timeline->AddTrack("B");
    // The marker at 1.0 lies exactly on the end and still fires; the one at 1.5 lies past it and
    // must never fire, however long the last frame is.
    first.markers = {{0.0, "start"}, {0.5, "late"}, {1.0, "end"}, {1.5, "beyond"}};
    second.markers = {{0.25, "early"}, {0.5, "tie"}};
    for (const char* signal : {"start", "early", "late", "tie", "end", "beyond"}) {
        Listen(signal);
    }

    director->Play(timeline);
    // The marker at 0.0 is delivered by the first frame that moves the playhead, not by Play
    // itself.
    Frames(1, 0.05);
    EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
    // One long frame over two markers of different tracks and a tie: time order, ties by track.
    Frames(1, 0.6);
    // The playhead went from 0.05 to 0.65. "late" comes before "tie" because both stand at 0.5 and
    // its track was added first.
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "early", "late", "tie"}));
    Frames(1, 0.1);
    EXPECT_EQ(heard.size(), 4u);
    Frames(1, 5.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "early", "late", "tie", "end"}));
    EXPECT_FALSE(director->IsPlaying());

    // Another pass delivers them again.
    heard.clear();
    director->Play(timeline);
    // A single frame longer than the timeline still delivers the whole pass in order before the
    // director stops.
    Frames(1, 2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "early", "late", "tie", "end"}));
}

TEST_F(PlayableDirectorTest, OnlyActiveEnabledReceiversOnTheDirectorsObjectHearSignals) {
    Listen("ding");
    auto* disabled = object->AddComponent<Engine::SignalReceiver>();
    disabled->AddReaction("ding", [this] { heard.push_back("disabled"); });
    disabled->SetEnabled(false);
    auto* elsewhere = Engine::GameObject::Create("Elsewhere")->AddComponent<Engine::SignalReceiver>();
    elsewhere->AddReaction("ding", [this] { heard.push_back("elsewhere"); });
    receiver->AddReaction("dong", [this] { heard.push_back("dong"); });

    director->Play(MarkedTimeline(1.0, {{0.1, "ding"}}));
    // 1.2 s of frames for a timeline of 1 s, so the pass is complete and a second delivery would
    // show up in heard.
    Frames(12);
    EXPECT_EQ(heard, (std::vector<std::string>{"ding"}));
}

TEST_F(PlayableDirectorTest, AReactionThatPlaysAnotherTimelineEndsTheWalkOfTheFirst) {
    auto next = MarkedTimeline(1.0, {{0.0, "next-start"}});
    // Captures next by value, so the reaction shares ownership of the timeline it will play.
    receiver->AddReaction("switch", [this, next] {
        heard.push_back("switch");
        director->Play(next);
    });
    Listen("after-switch");
    Listen("next-start");

    director->Play(MarkedTimeline(1.0, {{0.2, "switch"}, {0.3, "after-switch"}}));
    // This frame passes both 0.2 and 0.3. The reaction at 0.2 calls Play while the markers are
    // being walked, so "after-switch" is dropped, and the new timeline waits at 0 until the next
    // frame moves it.
    Frames(1, 0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"switch"}));
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0.0);
    Frames(1, 0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"switch", "next-start"}));
}

TEST_F(PlayableDirectorTest, HoldsItsPlaceWhileInactive) {
    director->Play(MarkedTimeline(1.0, {}));
    Frames(2);
    object->SetActive(false);
    Frames(5);
    // Two frames of 0.1 s count and the five inactive ones do not. The state stays playing, so
    // after reactivation the playhead goes on to 0.3 instead of jumping to 0.8.
    EXPECT_NEAR(director->CurrentTime(), 0.2, 1e-6);
    EXPECT_TRUE(director->IsPlaying());
    object->SetActive(true);
    Frames(1);
    EXPECT_NEAR(director->CurrentTime(), 0.3, 1e-6);
}

TEST_F(PlayableDirectorTest, MisuseIsRefused) {
    EXPECT_THROW(director->Play(nullptr), std::invalid_argument);
    EXPECT_FALSE(director->IsPlaying());

    // A mixer that stops its own director: the frame's update fails loudly, the director stays usable.
    auto timeline = std::make_shared<TimelineAsset>("Meddling", 1.0);
    timeline->AddTrack<RecordingTrack>().meddle = director;
    // Has to exist before the frame runs, because the error from the mixer ends up in the log and
    // is not thrown out of Frames.
    CapturedLog log;
    director->Play(timeline);
    Frames(1);
    const std::vector<std::string> failures = log.Of(Engine::LogType::Exception);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("called from a track mixer"), std::string::npos) << failures[0];
    // Outside an evaluation Stop is allowed, so the same call that failed in the mixer works here.
    director->Stop();
    EXPECT_FALSE(director->IsPlaying());
}

// Start and end are the same moment, so one frame has to both deliver the marker at 0 and end the
// pass.
TEST_F(PlayableDirectorTest, ZeroLengthTimelineDeliversItsSignalAndStopsInOneFrame) {
    Listen("now");
    director->Play(MarkedTimeline(0.0, {{0.0, "now"}}));
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"now"}));
    EXPECT_FALSE(director->IsPlaying());
}

TEST_F(PlayableDirectorTest, SteadyPlaybackAllocatesNothing) {
    auto timeline = std::make_shared<TimelineAsset>("Long", 100.0);
    // The sink stays null, since recording into a vector would allocate and spoil the count.
    auto& track = timeline->AddTrack<RecordingTrack>();
    track.clips.push_back({0.0, 50.0, 1.0, 1.0, nullptr});
    track.markers.push_back({90.0, "far"});
    director->SetGenericBinding(track, object);
    director->Play(timeline);
    // Leaves room for allocations that happen only when playback gets going. The counter starts
    // after these frames, and with the ten that follow the playhead reaches 1.3 s, far from the
    // marker at 90.
    Frames(3);
    AllocationCounter counter;
    Frames(10);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_NEAR(director->CurrentTime(), 1.3, 1e-6);
}

}  // namespace
