// Plays an interface object's animation states: a popup scaling and fading in, a list entry fading
// out. It is in one state of its controller at a time (one layer, layer 0); each frame that state's
// time advances by the frame time times its speed and its clip poses the object and those below it.
// When the clip reaches its end the state passes to its next state, if it names one, carrying over the
// time beyond the end; a state without a next one holds its last pose (looping clips start over).
//
// While the animator is not active and enabled nothing advances. When it stops being active and
// enabled it goes back to the controller's default state, from its beginning, so an object shown again
// does not come back in the state it was hidden in (a popup would otherwise still be "Close"). Play
// works while it is disabled too: the state it picks is the one it starts from when enabled, whatever
// order the enable hooks run in.
#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/scene/component.h"

namespace Engine {

class Animator final : public Component {
public:
    // Enters the controller's default state at its beginning; null removes the controller. Throws
    // std::invalid_argument for a controller that fails its Validate().
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Multiplies every state's speed; 1 unless changed, at least 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    // Starts the state from its beginning, even the state it is in. An unknown name, or no controller,
    // logs a warning and changes nothing. The pose follows at the next evaluation (Evaluate(0) for now).
    void Play(std::string_view stateName);

    // Only layer 0 exists; any other throws std::out_of_range.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Advances the current state by seconds (times the speeds), follows its transitions and poses the
    // targets. Update calls it with the frame time; 0 poses the current state where it is.
    void Evaluate(float seconds);

protected:
    void OnDisable() override;
    void Update() override;

private:
    void EnterDefaultState();
    void PassEndedStates();
    float NormalizedTime() const;

    // Shared: one controller asset drives every popup or entry of its kind.
    std::shared_ptr<const AnimatorController> _controller;
    // Points into _controller's states; null without a controller.
    const AnimatorState* _current = nullptr;
    // Seconds of clip played in the current state; past the length for a looping or ended state.
    float _time = 0.0f;
    float _speed = 1.0f;
};

}  // namespace Engine
