// Music for the whole presentation: the player's choice and the mute while a rewarded video plays,
// kept from start-up on and applied to the game scene's MusicManagerBehaviour by switching its object
// on and off.
#pragma once

#include <string_view>

#include "engine/scene/object_handle.h"
#include "services/sound/music_manager_behaviour.h"

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Presentation::Managers {

class MusicManager {
public:
    explicit MusicManager(PresentationContext& context) : _context(context) {}
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    PresentationContext& Context() const { return _context; }

    // What is heard: false without a registered component (or once it has been destroyed), else
    // whether it is active and enabled in its scene.
    bool Enabled() const;
    void SetEnabled(bool value);
    void SetVideoRewardMute(bool value);

    Game::Behaviour::MusicManagerBehaviour* ActiveBehaviour() const { return _activeBehaviour.Get(); }
    void RegisterBehaviour(Game::Behaviour::MusicManagerBehaviour* behaviour);

    // Not supported: the music is a fixed rotation. Throws std::logic_error ("Sound Manager
    // Behaviour does not exist" without a component, else that it is not implemented).
    [[noreturn]] void PlayMusic(std::string_view clipName);

private:
    void ApplySwitches();

    PresentationContext& _context;  // not owned
    bool _enabled = false;
    bool _videoRewardMute = false;
    // A handle: the component goes with its scene, the manager stays with the context.
    Engine::ObjectHandle<Game::Behaviour::MusicManagerBehaviour> _activeBehaviour;
};

}  // namespace Game::Presentation::Managers
