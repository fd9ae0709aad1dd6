/*
 * Drives a handler that switches a factory between an "on" and an "off" timeline through one
 * playable director. A request plays at once if nothing is playing; otherwise it waits as the next
 * state until the playing timeline emits its transition signal or ends. The tests watch three
 * things together: the asset the director is playing, the last state started and the state still
 * waiting. Frames last 0.1 s and the fixture uses up the first, so a request made at the start of
 * a test begins at 0.1 s.
 */
#include "ui/helpers/factory_animation_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/playable_director.h"
#include "engine/timeline/signal_receiver.h"
#include "helpers_fixture.h"
#include "support/captured_log.h"

namespace {

using Engine::TimelineAsset;
using Utils::FactoryAnimationHandler;

// One second each, with the transition point half way.
std::shared_ptr<TimelineAsset> StateTimeline(const std::string& name, bool withTransitionPoint = true) {
    auto timeline = std::make_shared<TimelineAsset>(name, 1.0);
    Engine::TrackAsset& signals = timeline->AddTrack("Signals");
    // Leaving out the marker gives a timeline that can only hand over by reaching its end.
    if (withTransitionPoint) {
        signals.markers.push_back({0.5, std::string(FactoryAnimationHandler::kTransitionSignal)});
    }
    return timeline;
}

class FactoryAnimationHandlerTest : public HelpersFixture {
protected:
    FactoryAnimationHandlerTest() {
        Engine::GameObject* factory = Engine::GameObject::Create("Factory");
        director = factory->AddComponent<Engine::PlayableDirector>();
        handler = factory->AddComponent<FactoryAnimationHandler>();
        handler->Director = director;
        handler->StateOn = on;
        handler->StateOff = off;
        // Comes after the director and both states are assigned, so the connection is made on a
        // complete handler.
        handler->ConnectTransitionSignal();
        Frames(1);
    }

    // Gives null once the director has stopped, whatever asset it still holds, so one comparison
    // covers both questions.
    const TimelineAsset* Playing() const { return director->IsPlaying() ? director->Asset() : nullptr; }

    std::shared_ptr<TimelineAsset> on = StateTimeline("On");
    std::shared_ptr<TimelineAsset> off = StateTimeline("Off");
    Engine::PlayableDirector* director = nullptr;
    FactoryAnimationHandler* handler = nullptr;
};

TEST_F(FactoryAnimationHandlerTest, ARequestPlaysAtOnceWhenNothingPlays) {
    handler->SetOn();
    EXPECT_EQ(Playing(), on.get());
    EXPECT_EQ(handler->LastState(), on.get());
    EXPECT_EQ(handler->NextState(), nullptr);

    // Asking for what played last changes nothing, not even its time.
    Frames(3);
    handler->SetOn();
    EXPECT_NEAR(director->CurrentTime(), 0.3, 1e-6);
    // "On" ran from 0.1 s to 1.1 s, so it is long over here. It is still the last state, which is
    // why asking for it again does not replay it.
    RunUntil(3.0);
    EXPECT_EQ(Playing(), nullptr);
    handler->SetOn();
    EXPECT_EQ(Playing(), nullptr);
}

TEST_F(FactoryAnimationHandlerTest, AChangeDuringPlaybackWaitsForTheTransitionPoint) {
    handler->SetOn();
    Frames(2);
    handler->SetOff();
    EXPECT_EQ(Playing(), on.get());
    EXPECT_EQ(handler->NextState(), off.get());

    Frames(2);  // 0.4 s into "On"
    EXPECT_EQ(Playing(), on.get());
    Frames(1);  // the transition point
    EXPECT_EQ(Playing(), off.get());
    EXPECT_EQ(handler->LastState(), off.get());
    EXPECT_EQ(handler->NextState(), nullptr);
    // The switch happens in the very frame that reaches the signal, so "Off" has not advanced yet.
    EXPECT_DOUBLE_EQ(director->CurrentTime(), 0.0);

    // "Off" reaches its own transition point with nothing waiting: it plays on to its end.
    RunUntil(5.0);
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_EQ(handler->LastState(), off.get());
}

TEST_F(FactoryAnimationHandlerTest, AskingBackForThePlayingStateCancelsTheWaitingOne) {
    handler->SetOn();
    Frames(1);
    handler->SetOff();
    // "On" is still playing, so this request only has to clear the waiting "Off"; the signal at
    // 0.5 s then finds nothing to switch to.
    handler->SetOn();
    EXPECT_EQ(handler->NextState(), nullptr);
    RunUntil(5.0);
    EXPECT_EQ(handler->LastState(), on.get());
    EXPECT_EQ(Playing(), nullptr);
}

TEST_F(FactoryAnimationHandlerTest, AWaitingStatePlaysWhenATimelineEndsWithoutATransitionPoint) {
    handler->StateOn = StateTimeline("On without signal", false);
    handler->SetOn();
    Frames(2);
    handler->SetOff();
    // At 1.0 s the timeline is 0.9 s in, well past where the signal would have been, and "Off"
    // must still be waiting.
    RunUntil(1.0);
    EXPECT_EQ(Playing(), handler->StateOn.get());
    // It ends one second after it started, at 1.1 s; the waiting "Off" follows at once.
    RunUntil(1.2);
    EXPECT_EQ(Playing(), off.get());
}

TEST_F(FactoryAnimationHandlerTest, WithoutADirectorARequestWaitsAndSaysSo) {
    handler->Director = nullptr;
    CapturedLog log;
    handler->SetOn();
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("no Director"), std::string::npos);
    EXPECT_EQ(handler->NextState(), on.get());
    EXPECT_FALSE(director->IsPlaying());

    handler->Director = director;
    // The request was kept while there was no director, so a single frame with one is enough to
    // start it, without asking again.
    Frames(1);
    EXPECT_EQ(Playing(), on.get());
}

}  // namespace
