#include "services/ads/iron_source_event_adapter.h"

#include "framework/log.h"

namespace Game::Presentation::Managers {
namespace {
constexpr std::string_view kTag = "IronSourceEventAdapter";
}

using Corvane::Common::Log;

IronSourceEventAdapter::IronSourceEventAdapter(Kits::IRewardedVideoKit& kit, EventCallback onEventReceived,
                                               RewardedCallback onRewarded, FailedCallback onFailed)
    : _kit(kit),
      _onEventReceived(std::move(onEventReceived)),
      _onRewarded(std::move(onRewarded)),
      _onFailed(std::move(onFailed)) {
    Report("Requested");
    _openedToken = _kit.VideoOpened.Add([this] { OnOpened(); });
    _closedToken = _kit.VideoClosed.Add([this] { OnClosed(); });
    _rewardedToken = _kit.RewardGranted.Add([this](const std::string& placement) { OnRewarded(placement); });
    _failedToken = _kit.ShowFailed.Add([this](const std::string& description) { OnFailed(description); });
    _subscribed = true;
}

IronSourceEventAdapter::~IronSourceEventAdapter() {
    Unsubscribe();
}

void IronSourceEventAdapter::OnOpened() {
    Report("Opened");
}

void IronSourceEventAdapter::OnClosed() {
    // A network may deliver the reward after the close, so the adapter keeps listening; the next
    // request's adapter replaces it, which ends that.
    Report("Closed");
}

void IronSourceEventAdapter::OnRewarded(const std::string& placementName) {
    if (_finished) {
        return;
    }
    _finished = true;
    Unsubscribe();  // first: a callback that starts the next request must find this one done
    Report("Rewarded");
    // Moved out first: the callback may start the next request, which destroys this adapter.
    const RewardedCallback onRewarded = std::move(_onRewarded);
    if (onRewarded) {
        onRewarded();
    }
    Log::Debug("Video reward succeeded: " + placementName, kTag);  // touches no member: may run after ~this
}

void IronSourceEventAdapter::OnFailed(const std::string& description) {
    if (_finished) {
        return;
    }
    _finished = true;
    Unsubscribe();
    Report("Failed");
    const FailedCallback onFailed = std::move(_onFailed);
    if (onFailed) {
        onFailed(description);
    }
    Log::Debug("Video reward failed: " + description, kTag);
}

void IronSourceEventAdapter::Report(const char* eventName) {
    if (_onEventReceived) {
        _onEventReceived(eventName);
    }
}

void IronSourceEventAdapter::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    _kit.VideoOpened.Remove(_openedToken);
    _kit.VideoClosed.Remove(_closedToken);
    _kit.RewardGranted.Remove(_rewardedToken);
    _kit.ShowFailed.Remove(_failedToken);
}

}  // namespace Game::Presentation::Managers
