// Music for the whole presentation: the player's choice and the mute while a rewarded video plays,
// kept from start-up on and applied to the game scene's MusicManagerBehaviour by switching its object
// on and off.
#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"

namespace Game::Presentation::Managers {

class MusicManager {
public:
    MusicManager() = default;
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    // What is heard: false without a registered component (or once it has been destroyed), else
    // whether it is active and enabled in its scene.
    bool Enabled() const;
    void SetEnabled(bool value);
    void SetVideoRewardMute(bool value);

    // The game scene's music component (the manager only switches its object on and off); null when
    // none is registered or it has been destroyed.
    Engine::Component* ActiveBehaviour() const { return _activeBehaviour.Get(); }
    void RegisterBehaviour(Engine::Component* behaviour);

    // Not supported: the music is a fixed rotation. Throws std::logic_error ("Sound Manager
    // Behaviour does not exist" without a component, else that it is not implemented).
    [[noreturn]] void PlayMusic(std::string_view clipName);

private:
    void ApplySwitches();

    bool _enabled = false;
    bool _videoRewardMute = false;
    // A handle: the component goes with its scene, the manager stays with the context.
    Engine::ObjectHandle<Engine::Component> _activeBehaviour;
};

}  // namespace Game::Presentation::Managers
