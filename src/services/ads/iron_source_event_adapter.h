// Turns the ad network's global events into one request's callbacks. The adapter listens from its
// creation until its reward or its failure, or until it is destroyed (the manager replaces it at the
// next request), so an event can never reach the callbacks of an earlier request. Each callback runs
// at most once, and the reward and the failure exclude each other.
#pragma once

#include <functional>
#include <string>

#include "kits/i_rewarded_video_kit.h"

namespace Game::Presentation::Managers {

class IronSourceEventAdapter {
public:
    using EventCallback = std::function<void(const std::string& eventName)>;
    using RewardedCallback = std::function<void()>;
    using FailedCallback = std::function<void(const std::string& description)>;

    // Reports "Requested" at once, then listens. Any callback may be empty. The kit must outlive the
    // adapter.
    IronSourceEventAdapter(Kits::IRewardedVideoKit& kit, EventCallback onEventReceived, RewardedCallback onRewarded,
                           FailedCallback onFailed);
    ~IronSourceEventAdapter();
    IronSourceEventAdapter(const IronSourceEventAdapter&) = delete;
    IronSourceEventAdapter& operator=(const IronSourceEventAdapter&) = delete;

    // True from the reward or the failure on; the adapter hears nothing more.
    bool Finished() const { return _finished; }
    bool Subscribed() const { return _subscribed; }

private:
    void OnOpened();
    void OnClosed();
    void OnRewarded(const std::string& placementName);
    void OnFailed(const std::string& description);
    void Report(const char* eventName);
    void Unsubscribe();

    Kits::IRewardedVideoKit& _kit;
    EventCallback _onEventReceived;
    RewardedCallback _onRewarded;
    FailedCallback _onFailed;
    bool _finished = false;
    bool _subscribed = false;
    Engine::Multicast<>::Token _openedToken = 0;
    Engine::Multicast<>::Token _closedToken = 0;
    Engine::Multicast<const std::string&>::Token _rewardedToken = 0;
    Engine::Multicast<const std::string&>::Token _failedToken = 0;
};

}  // namespace Game::Presentation::Managers
