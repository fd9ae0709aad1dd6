// What the player does with fingers, mouse and keys during the current frame, plus the gyroscope
// switch. The platform layer (and tests) feed it; game code reads it. Global on purpose, like the
// devices it stands for; Reset() brings it back to nothing pressed for the next test.
//
// Per frame: the platform calls BeginFrame(), then injects that frame's events, then runs the frame.
// BeginFrame forgets the touches that ended or were cancelled, turns the others Stationary with no
// movement, and clears the "this frame" flags of buttons and keys.
//
// The left mouse button is also touch 0 (finger id kMouseFingerId) while SetMouseAsTouch is on, the
// default on the desktop: pressing begins it, moving the pointer while held moves it, releasing ends
// it. A touch that begins and ends within one frame reports Began in that frame and Ended in the next,
// so no tap is lost.
#pragma once

#include <bitset>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace Engine {

class Input {
public:
    Input() = delete;

    static constexpr int kMouseButtonCount = 3;  // left, right, middle
    static constexpr int kMouseFingerId = 0;

    // Touches in the order their fingers went down.
    static int TouchCount();
    // Throws std::out_of_range for an index outside [0, TouchCount()).
    static const Touch& GetTouch(int index);
    static std::span<const Touch> Touches();

    // Pressed in this frame / held now / released in this frame. Buttons outside 0..2 are never down.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom left.
    static glm::vec2 MousePosition();
    // Wheel steps in this frame: y > 0 rolled away from the player, x > 0 to the right.
    static glm::vec2 MouseScrollDelta();

    // Pressed in this frame / held now.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);

    static bool GyroEnabled();
    static void SetGyroEnabled(bool enabled);

    static bool MouseAsTouch();
    static void SetMouseAsTouch(bool enabled);

    static void BeginFrame();

    // Began adds the finger (or restarts it); Moved, Stationary, Ended and Canceled update a finger
    // that is down and are ignored for one that is not.
    static void InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    static void InjectMouseButton(int button, bool down);
    static void SetMousePosition(glm::vec2 position);
    // Adds to this frame's wheel steps.
    static void InjectMouseWheel(glm::vec2 steps);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);

    static void Reset();
};

}  // namespace Engine
