// Sound effects for the whole presentation. The player's choice and the mute while a rewarded video
// plays are kept here from start-up on; the game scene's SoundManagerBehaviour does the playing and
// takes both switches when it registers. Without a registered component nothing is heard.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/object_handle.h"
#include "services/sound/generic_audio_clip.h"
#include "services/sound/sound_manager_behaviour.h"

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Presentation::Managers {

class SoundManager {
public:
    explicit SoundManager(PresentationContext& context) : _context(context) {}
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Clips are found through its asset manager.
    PresentationContext& Context() const { return _context; }

    // What is heard, not what was asked for: false without a registered component (or once it has
    // been destroyed), else whether its mixer volume is at 0 dB or above. Reads false during a
    // rewarded video even when the player's choice is on.
    bool Enabled() const;
    // The player's choice; applied at once when a component is registered, else when one registers.
    void SetEnabled(bool value);
    void SetVideoRewardMute(bool value);

    // Null when none is registered or it has been destroyed.
    Game::Behaviour::SoundManagerBehaviour* ActiveBehaviour() const { return _activeBehaviour.Get(); }
    // Replaces any earlier registration, then applies the switches.
    void RegisterBehaviour(Game::Behaviour::SoundManagerBehaviour* behaviour);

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
    Game::Behaviour::SoundManagerBehaviour& RequireBehaviour() const;
    Engine::AudioSource& RoutedSourceOf(Engine::GameObject* target) const;
    std::shared_ptr<const Engine::AudioClip> FindClip(std::string_view fileName) const;

    PresentationContext& _context;  // not owned
    bool _enabled = false;
    bool _videoRewardMute = false;
    // A handle: the component goes with its scene, the manager stays with the context.
    Engine::ObjectHandle<Game::Behaviour::SoundManagerBehaviour> _activeBehaviour;
};

}  // namespace Game::Presentation::Managers
