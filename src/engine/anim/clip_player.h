// Plays clips on its object and the objects below it: the wheels and rods of a vehicle, a badge that
// pulses. Every clip has a state: its time, its speed (the playback rate: 2 runs twice as fast, 0
// holds), its wrap mode and whether it plays. Each frame the playing states advance by the frame time
// times their speed and pose their targets.
//
// At the end of the clip a Loop state wraps its time into [0, length); a Once state poses the last
// frame, stops and rewinds to 0. A negative speed runs backwards and ends at 0 in the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/wrap_mode.h"
#include "engine/scene/component.h"

namespace Engine {

class ClipPlayer final : public Component {
public:
    struct State {
        // Shared: one clip asset drives every vehicle of its kind.
        std::shared_ptr<const AnimationClip> clip;
        std::string name;
        float time = 0.0f;
        float speed = 1.0f;
        WrapMode wrapMode = WrapMode::Default;
        bool playing = false;
    };

    // The first clip added becomes the default one. A clip of a name already there replaces it.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    int ClipCount() const { return static_cast<int>(_states.size()); }
    // Null for an unknown name.
    State* GetState(std::string_view name);
    State* DefaultState();
    const std::string& DefaultClip() const { return _defaultClip; }
    void SetDefaultClip(std::string name) { _defaultClip = std::move(name); }
    std::vector<State>& States() { return _states; }

    // Used by states whose mode is Default; Once unless changed.
    WrapMode GetWrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode mode) { _wrapMode = mode; }
    // Plays the default clip at the first frame (clips are usually added right after the component)
    // and each time the component is enabled again.
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

    // Plays the clip from where its time is, stopping every other state; false for an unknown name.
    bool Play();
    bool Play(std::string_view name);
    // Stops every state and rewinds it to 0 (the pose stays where it was).
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Poses the targets by every playing state's time, or only the default one when none plays.
    void Sample();
    // Advances the playing states by seconds (times their speed) and poses them. Update calls it
    // with the frame time.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    WrapMode ModeOf(const State& state) const;

    std::vector<State> _states;
    std::string _defaultClip;
    WrapMode _wrapMode = WrapMode::Once;
    bool _playAutomatically = true;
    bool _started = false;
};

}  // namespace Engine
