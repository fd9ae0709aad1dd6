// The game scene's music player: a fixed rotation through playlists of clip names, one clip after
// another, the next chosen once the current one has finished. Switching the music off deactivates
// this component's whole object.
//
// A name AudioClips lacks is asked of ClipSource, the music made while the game runs: while that clip
// is still being made the player waits on the name without a word, and plays it once it is there.
//
// When no playlist holds a clip that plays (no playlists, only empty ones, or only names missing from
// AudioClips), the rotation stops after one full round with a single warning and the music stays
// silent for the life of the component, rather than searching again every frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/presentation/presentation_context.h"
#include "engine/scene/component.h"
#include "framework/context_behavior.h"
#include "services/sound/music_playlist_definition.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Game::Behaviour {

class MusicManagerBehaviour final
    : public Engine::Component,
      public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    // Every music clip; names in the playlists are looked up here.
    std::vector<std::shared_ptr<const Engine::AudioClip>> AudioClips;
    // In play order.
    std::vector<MusicPlaylistDefinition> MusicDefinitions;
    // Asked for a name AudioClips lacks: the clip once it is made; null with `coming` set while it is
    // still being made, null with `coming` clear for a name it never makes. Empty: AudioClips is all.
    std::function<std::shared_ptr<const Engine::AudioClip>(const std::string& name, bool& coming)> ClipSource;

    // Activates or deactivates its whole object (the music stops while inactive).
    void SetActive(bool value);

    // The rotation gave up: no playlist holds a clip that plays.
    bool IsSilenced() const { return _silenced; }

protected:
    // Registers with the presentation's music manager (which may switch it off at once), then takes
    // its object's audio source (adding one) and turns looping off.
    void Start() override;
    // The M key toggles the mute; then the next clip when nothing plays.
    void LateUpdate() override;
    // Muted while the application is unfocused or paused.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void PlayNext();
    void PrepareNextTrack();
    const std::shared_ptr<const Engine::AudioClip>* FindClip(const std::string& name) const;
    void Silence();

    Engine::AudioSource* _audioSource = nullptr;
    int _trackId = 0;
    int _clipId = -1;
    // Some clip started since the rotation last came back to the first playlist.
    bool _playedThisRound = false;
    bool _silenced = false;
};

}  // namespace Game::Behaviour
