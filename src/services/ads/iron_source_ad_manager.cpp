/*
 * Drives rewarded videos through the kit. Init starts the kit and subscribes to its opened and
 * closed events, which keep the on-screen flag and the mutes in step. ShowRewardedVideo either
 * answers the caller at once or makes an adapter that carries the kit's later events to that
 * request's callbacks. Dispose undoes the subscriptions, the mutes and the adapter.
 */
#include "services/ads/iron_source_ad_manager.h"

#include <cctype>

#include "config/game_settings.h"
#include "framework/log.h"
#include "kits/i_rewarded_video_kit.h"
#include "services/sound/music_manager.h"
#include "services/sound/sound_manager.h"

namespace Game::Presentation::Managers {
namespace {
constexpr std::string_view kTag = "IronSourceAdManager";
}

using Corvane::Common::Log;

// Starts from the struct's defaults, so a setting that is absent leaves its default in place
// without a log line.
AdManagerSettings AdManagerSettings::FromSettings(const ApplicationNamespace::GameSettings& settings) {
    AdManagerSettings ads;
    if (const auto key = settings.Text("ad_app_key")) {
        if (IsValidAppKey(*key)) {
            ads.AppKey = *key;
        } else {
            Log::Error("ad_app_key must be 8 hexadecimal characters; the game's own key is used", "Settings");
        }
    }
    ads.RewardWithoutVideo = settings.Flag("ad_reward_without_video", ads.RewardWithoutVideo);
    return ads;
}

// Accepts upper and lower case digits: "5d0e1e7a" passes, "5d0e1e7" fails on its length and
// "5d0e1e7g" on its last character.
bool AdManagerSettings::IsValidAppKey(std::string_view key) {
    if (key.size() != 8) {
        return false;
    }
    for (const char c : key) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

IronSourceAdManager::IronSourceAdManager(MusicManager* music, SoundManager* sound, Kits::IRewardedVideoKit& kit,
                                         std::string deviceId, AdManagerSettings settings)
    : _music(music), _sound(sound), _kit(kit), _deviceId(std::move(deviceId)), _settings(std::move(settings)) {}

// The handlers added in Init() capture this, so they must leave the kit before the object goes.
IronSourceAdManager::~IronSourceAdManager() {
    Dispose();
}

void IronSourceAdManager::Init() {
    if (_initialized) {
        Log::Warning("Init() runs once; this call is ignored", kTag);
        return;
    }
    _kit.SetUserId(_deviceId);
    _kit.Init(_settings.AppKey, {std::string(Kits::IRewardedVideoKit::kRewardedVideoUnit)});
    _kit.ValidateIntegration();
    _kit.SetAdaptersDebug(true);
    _openedToken = _kit.VideoOpened.Add([this] { OnVideoOpened(); });
    _closedToken = _kit.VideoClosed.Add([this] { OnVideoClosed(); });
    _subscribed = true;
    _initialized = true;
    Log::Debug("Iron source initialized", kTag);
}

// With RewardWithoutVideo the answer is yes even before Init(), matching ShowRewardedVideo, which
// tests that setting first too.
bool IronSourceAdManager::IsRewardedVideoAvailable() const {
    if (_settings.RewardWithoutVideo) {
        return true;
    }
    return _initialized && _kit.IsRewardedVideoAvailable();
}

void IronSourceAdManager::ShowRewardedVideo(std::string_view placement, RewardedCallback onRewarded,
                                            FailedCallback onFailed) {
    if (_settings.RewardWithoutVideo) {
        // The reward runs inside this call, so the caller must be ready for it before
        // ShowRewardedVideo returns.
        if (onRewarded) {
            onRewarded();
        }
        return;
    }
    if (!_initialized) {
        Log::Error("A rewarded video was asked for before the ads were initialized", kTag);
        if (onFailed) {
            onFailed("Ads are not initialized");
        }
        return;
    }
    if (_videoOnScreen) {
        Log::Warning("A rewarded video was asked for while one is showing", kTag);
        if (onFailed) {
            onFailed("A video is already showing");
        }
        return;
    }
    // The earlier request's adapter goes first, so its callbacks can hear nothing of this one.
    _eventAdapterCache.reset();
    // The adapter subscribes in its constructor, so it must exist before the kit is asked to show:
    // an event raised during that call is then still heard. Its event reports go to an empty
    // lambda and are dropped.
    _eventAdapterCache = std::make_unique<IronSourceEventAdapter>(
        _kit, [](const std::string&) {}, std::move(onRewarded), std::move(onFailed));
    _kit.ShowRewardedVideo(placement);
}

void IronSourceAdManager::OnApplicationPause(bool pauseStatus) {
    _kit.OnApplicationPause(pauseStatus);
}

// Each part is guarded by its own state, so a second call, such as the destructor's after an
// explicit one, does nothing.
void IronSourceAdManager::Dispose() {
    if (_subscribed) {
        _kit.VideoOpened.Remove(_openedToken);
        _kit.VideoClosed.Remove(_closedToken);
        _subscribed = false;
    }
    if (_videoOnScreen) {
        _videoOnScreen = false;
        SetVideoMutes(false);  // the close will not be heard any more
    }
    _eventAdapterCache.reset();
}

void IronSourceAdManager::OnVideoOpened() {
    _videoOnScreen = true;
    SetVideoMutes(true);
}

// The adapter is left alone here, because the reward may still arrive after the close.
void IronSourceAdManager::OnVideoClosed() {
    _videoOnScreen = false;
    SetVideoMutes(false);
}

void IronSourceAdManager::SetVideoMutes(bool muted) {
    // Music first, then sound effects, on the way in and on the way out.
    if (_music != nullptr) {
        _music->SetVideoRewardMute(muted);
    }
    if (_sound != nullptr) {
        _sound->SetVideoRewardMute(muted);
    }
}

}  // namespace Game::Presentation::Managers
