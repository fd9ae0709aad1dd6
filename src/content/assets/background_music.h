// The music tracks, made while the game runs instead of before it starts. One worker thread makes
// them once Start is called, in the order they are first needed: the first playlist's first track
// first, then on through the playlists. The game starts it after its first frame and only when a sound
// device is open, so a headless run or a machine without sound makes none. Nothing is kept on disk:
// the tracks are made anew each run, away from the frame that the player waits for.
//
// Until a track is made it reads as coming, also before Start: the music player then waits on it
// quietly.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/audio/music_catalog.h"
#include "content/encoders/audio_clip_data.h"

namespace Engine {
class AudioClip;
}  // namespace Engine

namespace Content {

class BackgroundMusic {
public:
    // Where the game's scene finds it among the engine's resources, as a std::shared_ptr.
    static constexpr std::string_view kResourcePath = "Audio/Music";

    using Composer = std::function<AudioClipData(const MusicTrack&)>;

    // The catalog's tracks in play order, made by the music composer.
    BackgroundMusic();
    // These tracks in this order, made by `composer` (called on the worker thread).
    BackgroundMusic(std::vector<MusicTrack> tracks, Composer composer);
    // Lets the track being made finish, makes no more, and waits for the worker.
    ~BackgroundMusic();
    BackgroundMusic(const BackgroundMusic&) = delete;
    BackgroundMusic& operator=(const BackgroundMusic&) = delete;

    // The catalog's tracks, those of the first playlist first in its order, then the next playlist's,
    // then any track no playlist names.
    static std::vector<MusicTrack> PlayOrder();

    // Starts the worker; later calls do nothing.
    void Start();
    bool Started() const { return _worker.joinable(); }

    // Main thread. The track's clip once it is made (the same clip on every later call); null with
    // `coming` set while it is not made yet, null with `coming` clear for a name that is none of its
    // tracks.
    std::shared_ptr<const Engine::AudioClip> Find(const std::string& name, bool& coming);

private:
    void Work();

    std::vector<MusicTrack> _tracks;
    Composer _composer;
    // Filled by the worker, emptied by Find, under _mutex.
    std::vector<std::optional<AudioClipData>> _made;
    std::mutex _mutex;
    // Main thread only.
    std::vector<std::shared_ptr<const Engine::AudioClip>> _clips;
    std::atomic<bool> _stop{false};
    std::thread _worker;
};

}  // namespace Content
