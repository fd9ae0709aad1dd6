// The rewarded videos of the ad network, reached through its kit: initialises the network, mutes music
// and sound effects while a video plays, and gives every request an adapter of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/ads/i_ad_manager.h"
#include "services/ads/iron_source_event_adapter.h"

namespace ApplicationNamespace {
class GameSettings;
}

namespace Kits {
class IRewardedVideoKit;
}

namespace Game::Presentation::Managers {

class MusicManager;
class SoundManager;

struct AdManagerSettings {
    // The network's key of this game: 8 hexadecimal characters.
    std::string AppKey = "5d0e1e7a";
    // As when the game runs inside its editor: every request is rewarded at once and nothing is shown.
    bool RewardWithoutVideo = false;

    // ad_app_key (a malformed key is logged by name and the default kept), ad_reward_without_video.
    static AdManagerSettings FromSettings(const ApplicationNamespace::GameSettings& settings);
    static bool IsValidAppKey(std::string_view key);
};

class IronSourceAdManager final : public IAdManager {
public:
    // None is owned; all must outlive the manager. The presentation's music and sound managers are
    // muted while a video plays; either may be absent.
    IronSourceAdManager(MusicManager* music, SoundManager* sound, Kits::IRewardedVideoKit& kit, std::string deviceId,
                        AdManagerSettings settings = {});
    ~IronSourceAdManager() override;

    // Once; later calls are logged and ignored.
    void Init() override;
    bool IsRewardedVideoAvailable() const override;
    // Fails at once, without touching the request in progress, before Init() ("Ads are not initialized")
    // and while a video is on screen ("A video is already showing"): the network's events do not say
    // which request they belong to, so a second adapter would hear the first video's reward.
    void ShowRewardedVideo(std::string_view placement, RewardedCallback onRewarded, FailedCallback onFailed) override;
    void OnApplicationPause(bool pauseStatus) override;
    void TrackVideoEvents(std::string_view placement, std::string_view action) {}
    // Unsubscribes the open and close handlers and drops the latest request's adapter.
    void Dispose() override;

    bool Initialized() const { return _initialized; }

private:
    void OnVideoOpened();
    void OnVideoClosed();
    void SetVideoMutes(bool muted);

    MusicManager* _music;  // not owned
    SoundManager* _sound;  // not owned
    Kits::IRewardedVideoKit& _kit;
    std::string _deviceId;
    AdManagerSettings _settings;
    bool _initialized = false;
    bool _subscribed = false;
    bool _videoOnScreen = false;  // between the network's opened and closed events
    int _openedToken = 0;
    int _closedToken = 0;
    // The latest request's adapter; replacing it ends the earlier request's listening.
    std::unique_ptr<IronSourceEventAdapter> _eventAdapterCache;
};

}  // namespace Game::Presentation::Managers
