// Sound effects for the whole presentation. The player's choice and the mute while a rewarded video
// plays are kept here from start-up on; the game scene's SoundManagerBehaviour does the playing and
// takes both switches when it registers. Without a registered component nothing is heard.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "services/sound/generic_audio_clip.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace KR7Application::Asset {
class AssetManager;
}

namespace Game::Presentation::Managers {

// What the manager asks of the game scene's sound component, which does the playing.
class ISoundPlayer {
public:
    // The component itself: the manager forgets it once it is destroyed.
    virtual Engine::Component& PlayerComponent() = 0;
    virtual bool IsSoundActive() const = 0;
    virtual void SetSoundsActive(bool value) = 0;
    virtual void PlaySound(const std::shared_ptr<const Engine::AudioClip>& clip) = 0;
    // The group every effect is routed through.
    virtual Engine::AudioMixerGroup* OutputGroup() const = 0;

protected:
    ~ISoundPlayer() = default;
};

class SoundManager {
public:
    // Clips are found through `assets` (the presentation context's; it must outlive this manager).
    explicit SoundManager(KR7Application::Asset::AssetManager& assets) : _assets(assets) {}
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // What is heard, not what was asked for: false without a registered component (or once it has
    // been destroyed), else whether its mixer volume is at 0 dB or above. Reads false during a
    // rewarded video even when the player's choice is on.
    bool Enabled() const;
    // The player's choice; applied at once when a component is registered, else when one registers.
    void SetEnabled(bool value);
    void SetVideoRewardMute(bool value);

    // Null when none is registered or it has been destroyed.
    ISoundPlayer* ActiveBehaviour() const { return _activeComponent.Get() != nullptr ? _activeBehaviour : nullptr; }
    // Replaces any earlier registration (nullptr: none), then applies the switches.
    void RegisterBehaviour(ISoundPlayer* behaviour);

    // The key's clip; nothing for a key without one.
    void PlayAudioClip(GenericAudioClip key);
    // The clip of that name from the asset manager; a missing one logs "Clip file not found: <name>"
    // (tag "Audio") and plays nothing.
    void PlayAudioClip(std::string_view fileName);
    // When Enabled(): through the registered component, over whatever it plays.
    void PlayAudioClip(const std::shared_ptr<const Engine::AudioClip>& clip);

    // When Enabled(): target's audio source (added when it has none), routed through the
    // component's mixer group, plays the clip from its start with the loop flag given. A clip that
    // cannot be found plays silence, without a word. target must not be null
    // (std::invalid_argument).
    void PlayAudioClipSpatial(GenericAudioClip key, Engine::GameObject* target, bool loop);
    void PlayAudioClipSpatial(std::string_view fileName, Engine::GameObject* target, bool loop);
    void PlayAudioClipSpatial(const std::shared_ptr<const Engine::AudioClip>& clip,
                              Engine::GameObject* target, bool loop);
    // When Enabled(): the clip once over whatever target's audio source plays, at full volume scale.
    void PlayOneShotSpatial(GenericAudioClip key, Engine::GameObject* target);
    void PlayOneShotSpatial(std::string_view fileName, Engine::GameObject* target);

private:
    void ApplySwitches();
    ISoundPlayer& RequireBehaviour() const;
    Engine::AudioSource& RoutedSourceOf(Engine::GameObject* target) const;
    std::shared_ptr<const Engine::AudioClip> FindClip(std::string_view fileName) const;

    KR7Application::Asset::AssetManager& _assets;  // not owned
    bool _enabled = false;
    bool _videoRewardMute = false;
    // A handle: the component goes with its scene, the manager stays with the context.
    Engine::ObjectHandle<Engine::Component> _activeComponent;
    ISoundPlayer* _activeBehaviour = nullptr;
};

}  // namespace Game::Presentation::Managers
