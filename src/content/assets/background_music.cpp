/*
 * Composes the tracks one after another on a worker thread and hands each to the main thread
 * through a slot. The same index means the same track in _tracks, _made and _clips, so the track
 * list must stay as it is after construction. The worker puts a clip into _made, and Find takes it
 * out, converts it and keeps the result in _clips.
 */
#include "content/assets/background_music.h"

#include <algorithm>
#include <utility>

#include "content/assets/generated_assets.h"
#include "content/audio/music_composer.h"
#include "engine/audio/audio_clip.h"

namespace Content {

BackgroundMusic::BackgroundMusic() : BackgroundMusic(PlayOrder(), MusicComposer::Compose) {}

// The sizes are read from the member _tracks, as the parameter has been moved from by then; this
// relies on _tracks being declared before _made and _clips.
BackgroundMusic::BackgroundMusic(std::vector<MusicTrack> tracks, Composer composer)
    : _tracks(std::move(tracks)),
      _composer(std::move(composer)),
      _made(_tracks.size()),
      _clips(_tracks.size()) {}

BackgroundMusic::~BackgroundMusic() {
    // Has to come before the join, or the wait would last until every remaining track is composed.
    _stop = true;
    if (_worker.joinable()) {
        _worker.join();
    }
}

std::vector<MusicTrack> BackgroundMusic::PlayOrder() {
    std::vector<MusicTrack> order;
    const auto add = [&order](const MusicTrack& track) {
        // A track in several playlists keeps its first place: playlists A, B and B, C give A, B,
        // C.
        const bool listed = std::any_of(order.begin(), order.end(),
                                        [&](const MusicTrack& t) { return t.Name == track.Name; });
        if (!listed) {
            order.push_back(track);
        }
    };
    for (const MusicPlaylist& playlist : MusicCatalog::Playlists()) {
        for (const std::string& name : playlist.ClipNames) {
            if (const MusicTrack* track = MusicCatalog::Find(name)) {
                add(*track);
            }
        }
    }
    for (const MusicTrack& track : MusicCatalog::Tracks()) {
        add(track);
    }
    return order;
}

void BackgroundMusic::Start() {
    // A worker that has finished its loop is still joinable until joined, so a later Start does
    // not compose everything again.
    if (!_worker.joinable() && !_tracks.empty()) {
        _worker = std::thread([this] { Work(); });
    }
}

void BackgroundMusic::Work() {
    // Nothing here logs: the log belongs to the main thread.
    for (size_t i = 0; i < _tracks.size() && !_stop; ++i) {
        AudioClipData clip = _composer(_tracks[i]);
        // Locked only after composing, so that Find on the main thread never waits for a whole
        // track to be made.
        std::lock_guard lock(_mutex);
        _made[i] = std::move(clip);
    }
}

std::shared_ptr<const Engine::AudioClip> BackgroundMusic::Find(const std::string& name, bool& coming) {
    for (size_t i = 0; i < _tracks.size(); ++i) {
        if (_tracks[i].Name != name) {
            continue;
        }
        if (_clips[i] == nullptr) {
            std::optional<AudioClipData> made;
            {
                std::lock_guard lock(_mutex);
                // Only the swap needs the lock; the conversion below runs outside it and leaves
                // the worker free to store its next track.
                made.swap(_made[i]);
            }
            if (made) {
                _clips[i] = GeneratedAssets::ToEngineClip(*made);
            }
        }
        coming = _clips[i] == nullptr;
        return _clips[i];
    }
    coming = false;
    return nullptr;
}

}  // namespace Content
