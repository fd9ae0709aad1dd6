// Plays a timeline on its object: the playhead advances by the frame time while the director is
// active and enabled (it holds its place meanwhile otherwise), every track's mixer is evaluated at
// the playhead each frame, and each signal marker the playhead reaches is delivered once to the
// SignalReceivers on this object, in time order, also when one long frame passes several at once.
// Playback is one pass: at the timeline's end the tracks are evaluated there a last time, the
// signals placed at the end are delivered, and the director stops.
//
// The playhead first moves in the frame after Play, so the timing of a timeline does not depend on
// whether Play came before or after the director's own update in that frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {

class PlayableDirector final : public Component {
public:
    enum class PlayState { Stopped, Playing };

    PlayableDirector();
    ~PlayableDirector() override;

    // Starts asset from its beginning, replacing whatever played. A null asset is an error
    // (std::invalid_argument), and so is a call from inside a track mixer (std::logic_error); a
    // signal reaction may play another timeline, which then starts in the next frame.
    void Play(std::shared_ptr<const TimelineAsset> asset);
    // Ends playback and rewinds to 0; the asset stays assigned. Nothing when stopped.
    void Stop();

    PlayState State() const { return _state; }
    bool IsPlaying() const { return _state == PlayState::Playing; }
    // Seconds from the timeline's start.
    double CurrentTime() const { return _time; }
    // The asset played last (also after it stopped); null before the first Play.
    const TimelineAsset* Asset() const { return _asset.get(); }
    double Duration() const;

    // The object a track's mixer works on (a particle system for a particle track). Kept across
    // plays; null unbinds.
    void SetGenericBinding(const TrackAsset& track, Object* target);
    // Null when unbound or destroyed.
    Object* GetGenericBinding(const TrackAsset& track) const;

protected:
    void Update() override;

private:
    struct TrackState {
        const TrackAsset* track = nullptr;
        std::unique_ptr<TrackMixer> mixer;
        // One per clip, refilled every frame.
        std::vector<MixerInput> inputs;
    };
    struct PendingSignal {
        double time = 0.0;
        const SignalMarker* marker = nullptr;
    };

    void Step(double seconds);
    void EvaluateTracks();
    void Deliver(const SignalMarker& marker);
    void ThrowIfEvaluating(const char* call) const;

    // Shared: one timeline asset drives every object of its kind.
    std::shared_ptr<const TimelineAsset> _asset;
    PlayState _state = PlayState::Stopped;
    double _time = 0.0;
    int64_t _playFrame = -1;
    // Counts plays and stops, so a walk learns that a signal reaction replaced what it walks.
    uint64_t _playId = 0;
    bool _evaluating = false;
    std::vector<TrackState> _tracks;
    // Every marker of the timeline, in time order; those before _nextSignal have been delivered.
    std::vector<PendingSignal> _signals;
    std::size_t _nextSignal = 0;
    std::vector<std::pair<const TrackAsset*, ObjectHandle<Object>>> _bindings;
};

}  // namespace Engine
