/*
 * Plays a pretend rewarded video as a state machine stepped by Update. ShowRewardedVideo settles
 * at once whether the show will open or fail, and the next Update raises the matching event. An
 * opened ad counts down, grants its reward at zero, stays a moment longer and then ends in Finish.
 * Close takes the same exit early, so leaving during the countdown skips the reward. A request
 * made while another is under way goes to a separate queue and leaves the current one untouched.
 */
#include "kits/house_ad_kit.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/game_settings.h"
#include "engine/core/logger.h"

namespace Kits {
namespace {

// Frame times add up with rounding errors; a countdown this close to zero has ended.
constexpr double kTimeEpsilon = 1e-6;

void Write(const std::string& line) {
    Engine::Logger::Write(Engine::LogType::Log, "[HouseAd] " + line);
}

}  // namespace

HouseAdSettings HouseAdSettings::FromSettings(const ApplicationNamespace::GameSettings& settings) {
    HouseAdSettings ad;
    ad.Available = settings.Flag("ad_available", ad.Available);
    const double length = settings.Number("ad_length_seconds", ad.LengthSeconds);
    if (length >= 0.5 && length <= 120.0) {
        ad.LengthSeconds = length;
    } else {
        Engine::Logger::Write(Engine::LogType::Error,
                              fmt::format("[Settings] ad_length_seconds must lie between 0.5 and 120; using {}",
                                          ad.LengthSeconds));
    }
    ad.FailureText = settings.Text("ad_failure").value_or("");
    return ad;
}

HouseAdKit::HouseAdKit(HouseAdSettings settings) : _settings(std::move(settings)) {}

void HouseAdKit::SetUserId(std::string_view userId) {
    Write("SetUserId");  // the id itself is the player's; it stays out of the log
}

void HouseAdKit::Init(std::string_view appKey, const std::vector<std::string>& adUnits) {
    _initialized = true;
    Write(fmt::format("Init with {} ad unit(s)", adUnits.size()));
}

void HouseAdKit::ValidateIntegration() {
    Write("ValidateIntegration: the house ad needs no adapters");
}

void HouseAdKit::SetAdaptersDebug(bool enabled) {}

bool HouseAdKit::IsRewardedVideoAvailable() const {
    // FailureText plays no part here, so a video reported as available can still fail when shown.
    return _initialized && _settings.Available && _state == State::Idle;
}

void HouseAdKit::ShowRewardedVideo(std::string_view placementName) {
    if (_state != State::Idle) {
        // The running ad keeps its own state; this request only hears that it failed.
        _pendingFailures.push_back("A video is already showing");
        return;
    }
    _placement = std::string(placementName);
    if (!_initialized) {
        _failure = "The ad kit is not initialised";
    } else if (!_settings.Available) {
        _failure = "No ads to show";
    } else {
        _failure = _settings.FailureText;
    }
    // The failure text doubles as the verdict: empty means that the ad opens.
    _state = _failure.empty() ? State::Opening : State::Failing;
}

void HouseAdKit::OnApplicationPause(bool paused) {
    _paused = paused;
}

void HouseAdKit::SetView(IHouseAdView* view) {
    _view = view;
}

void HouseAdKit::Update(double deltaSeconds) {
    while (!_pendingFailures.empty()) {
        // Taken out of the list before the event, since a callback may call ShowRewardedVideo and
        // add to it. These failures are raised even while paused.
        const std::string failure = std::move(_pendingFailures.front());
        _pendingFailures.erase(_pendingFailures.begin());
        ShowFailed.Invoke(failure);
    }
    switch (_state) {
        case State::Idle:
            return;
        case State::Failing: {
            // Idle again before the event, so a callback may ask for another show. The text is
            // moved to a local because that request overwrites _failure.
            _state = State::Idle;
            const std::string failure = std::move(_failure);
            ShowFailed.Invoke(failure);
            return;
        }
        case State::Opening:
            _state = State::Playing;
            // The opening frame uses up none of the length: at 0.5 seconds a frame, a 5 second ad
            // opens in one Update and ends ten Updates later.
            _secondsLeft = _settings.LengthSeconds;
            if (_view != nullptr) {
                _view->ShowAd(_placement, _settings.LengthSeconds);
            }
            VideoOpened.Invoke();
            return;
        case State::Playing:
            if (_paused) {
                return;
            }
            // Clamped so that the view is not given a negative time after a long frame.
            _secondsLeft = std::max(0.0, _secondsLeft - deltaSeconds);
            if (_view != nullptr) {
                _view->SetSecondsLeft(_secondsLeft);
            }
            if (_secondsLeft <= kTimeEpsilon) {
                _secondsLeft = 0.0;
                // Leaving Playing before the event keeps the reward to one per show, and a
                // callback may call Close because nothing is touched after it.
                _state = State::Rewarded;
                _closeIn = kCloseDelaySeconds;
                if (_view != nullptr) {
                    _view->ShowRewardGranted();
                }
                RewardGranted.Invoke(_placement);
            }
            return;
        case State::Rewarded:
            if (_paused) {
                return;
            }
            _closeIn -= deltaSeconds;
            if (_closeIn <= kTimeEpsilon) {
                Finish();
            }
            return;
    }
}

void HouseAdKit::Close() {
    // Does nothing before the ad has opened: a show still in Opening goes ahead.
    if (_state == State::Playing || _state == State::Rewarded) {
        Finish();
    }
}

void HouseAdKit::Finish() {
    // Idle before VideoClosed is raised, so a listener can request the next ad from its callback.
    _state = State::Idle;
    _secondsLeft = 0.0;
    if (_view != nullptr) {
        _view->HideAd();
    }
    VideoClosed.Invoke();
}

}  // namespace Kits
