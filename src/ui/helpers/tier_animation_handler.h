// Plays a clip after a delay, once or again and again: the shine that runs over a rarity badge a
// moment after it appears, and every few seconds while the badge stays on screen.
#pragma once

#include "engine/anim/clip_player.h"
#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"

class TierAnimationHandler : public Engine::Component {
public:
    // Plays its default clip; null, or destroyed, means nothing to animate.
    Engine::ObjectHandle<Engine::ClipPlayer> AnimationComponent;
    // Playback rate of the default clip.
    float AnimationSpeed = 1.0f;
    // Seconds between enabling and the first play.
    float StartDelayTime = 1.0f;
    // Seconds into the clip for the pose shown while waiting for the first play.
    float FirstStartTime = 0.0f;
    bool Loop = false;
    // Seconds of rest after each play has started before the next round begins, when looping.
    float LoopAfterTime = 5.0f;

    // Prepares the clip and (re)starts the waiting: the loop routine when Loop is set, else the
    // one-shot routine. Nothing without a clip player.
    void StartAnimation();
    // Stops the routine and the player. Nothing without a clip player.
    void StopAnimation();
    // The player no longer starts by itself and is stopped; the default clip gets AnimationSpeed and
    // shows its pose at FirstStartTime; a looping handler leaves the clip's wrap mode to the player.
    void InitAnimation();

protected:
    void OnEnable() override { StartAnimation(); }

private:
    Engine::Routine LoopRoutine();
    Engine::Routine OneShotRoutine();
    // Rewinds the default clip and shows its first pose.
    void Rewind();

    Engine::RoutineHandle _routine;
};
