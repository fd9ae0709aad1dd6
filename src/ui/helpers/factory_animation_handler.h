// Switches a factory building between its "on" and "off" timelines without cutting one short: a
// change asked for while a timeline plays waits for that timeline's transition point (a signal named
// kTransitionSignal placed in it, which a SignalReceiver on the director's object forwards to
// OnTransitionPoint), and plays at once when nothing plays.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"

namespace Utils {

class FactoryAnimationHandler : public Engine::Component {
public:
    // The signal the two timelines carry at the point where the other may take over.
    static constexpr std::string_view kTransitionSignal = "TransitionPoint";

    Engine::ObjectHandle<Engine::PlayableDirector> Director;
    // Shared: every factory of a kind plays the same two timelines; compared by identity.
    std::shared_ptr<const Engine::TimelineAsset> StateOn;
    std::shared_ptr<const Engine::TimelineAsset> StateOff;

    void SetOn() { Request(StateOn); }
    void SetOff() { Request(StateOff); }
    // Plays the waiting timeline, if any.
    void OnTransitionPoint();

    // Adds a SignalReceiver reaction on the director's object that calls OnTransitionPoint at
    // kTransitionSignal; nothing without a director.
    void ConnectTransitionSignal();

    const Engine::TimelineAsset* NextState() const { return _nextState.get(); }
    const Engine::TimelineAsset* LastState() const { return _lastState.get(); }

protected:
    // A timeline that ended without reaching a transition point does not strand the waiting one.
    void Update() override;

private:
    void Request(const std::shared_ptr<const Engine::TimelineAsset>& state);
    void PlayNext();

    std::shared_ptr<const Engine::TimelineAsset> _nextState;
    std::shared_ptr<const Engine::TimelineAsset> _lastState;
};

}  // namespace Utils
