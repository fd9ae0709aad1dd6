// Hands what the content code makes to the engine at start-up, where the game looks for its assets:
// the main sprite atlas under "Atlas/MainSpriteAtlas", every sound effect under "AudioClips/<name>",
// the audio mixer under "Audio/GameMixer", and the music that is made while the game runs under
// "Audio/Music" (BackgroundMusic). No music is made here: it would hold up the first frame.
//
// Registered types: std::shared_ptr<const Engine::SpriteAtlas> for the atlas,
// std::shared_ptr<const Engine::AudioClip> for each clip, std::shared_ptr<Engine::AudioMixer> for the
// mixer, std::shared_ptr<BackgroundMusic> for the music.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/art/atlas_image.h"
#include "content/encoders/audio_clip_data.h"

namespace Engine {
class AudioClip;
class SpriteAtlas;
}  // namespace Engine

namespace Content {

class BackgroundMusic;

class GeneratedAssets {
public:
    GeneratedAssets() = delete;

    static constexpr std::string_view kAtlasPath = "Atlas/MainSpriteAtlas";
    static constexpr std::string_view kAudioClipsFolder = "AudioClips";
    static constexpr std::string_view kMixerPath = "Audio/GameMixer";
    // The mixer's groups under Master, and the volume parameters they expose.
    static constexpr std::string_view kSoundGroup = "Sounds";
    static constexpr std::string_view kMusicGroup = "Music";
    static constexpr std::string_view kSoundVolume = "SoundVolume";
    static constexpr std::string_view kMusicVolume = "MusicVolume";

    struct Report {
        double AtlasMs = 0.0;
        double EffectsMs = 0.0;
        // Made earlier in this process (an earlier engine runtime), so nothing was made now.
        bool Reused = false;
        // Made on Prepare's worker; WaitedMs is how long Register waited for it to finish.
        bool Prepared = false;
        double WaitedMs = 0.0;
        double TotalMs = 0.0;
    };

    // Starts making the atlas and the sound effects on a worker thread (and reading the labels'
    // fonts, Engine::UI::DefaultFonts::PrepareShipped), so that a start that opens a window meanwhile
    // (the window, the GL context and the driver's own start take 50-100 ms) finds them made, or
    // nearly, when Register (and the renderer) asks. Does nothing when they are made or being made.
    // Main thread only, like Register.
    static void Prepare();
    // Waits for Prepare's workers, if there are any, and keeps what they made for the next Register
    // and renderer: for a start given up before it took them (a worker must not outlive what it reads).
    static void FinishPreparing();

    // Prepare for a scope that opens a window before it starts the game: FinishPreparing as it ends,
    // whether or not a start took the assets.
    struct Preparing {
        Preparing() { Prepare(); }
        ~Preparing() { FinishPreparing(); }
        Preparing(const Preparing&) = delete;
        Preparing& operator=(const Preparing&) = delete;
    };

    // Registers everything with the current engine runtime, once per runtime (a second time is
    // std::invalid_argument, as for any path registered twice). The atlas and effects are made on the
    // first call of the process (or taken from Prepare's worker, waiting for it when it is still at
    // work) and handed out again to later runtimes; each runtime gets a fresh mixer, and the music
    // given (none when null). Logs one debug line with the timings.
    static Report Register(std::shared_ptr<BackgroundMusic> music = nullptr);

    static std::shared_ptr<const Engine::SpriteAtlas> ToEngineAtlas(const AtlasImage& atlas);
    static std::shared_ptr<const Engine::AudioClip> ToEngineClip(const AudioClipData& clip);
};

}  // namespace Content
