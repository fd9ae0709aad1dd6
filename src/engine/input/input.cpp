// What the player does with fingers, mouse and keys during the current frame.
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
// Ten fingers: the touch list never grows in a steady frame.
constexpr std::size_t kTypicalTouches = 10;

// Everything the static Input methods read and write. mouseDown, mouseUp and keysDown last one
// frame and are cleared by BeginFrame, while the held ones stay until the matching release.
struct InputState {
    InputState() {
        touches.reserve(kTypicalTouches);
        pendingEnds.reserve(kTypicalTouches);
    }

    std::vector<Touch> touches;
    // Fingers that began and ended in the same frame: they end at the next BeginFrame.
    struct PendingEnd {
        int fingerId;
        TouchPhase phase;
    };
    std::vector<PendingEnd> pendingEnds;

    std::array<bool, Input::kMouseButtonCount> mouseDown{};
    std::array<bool, Input::kMouseButtonCount> mouseHeld{};
    std::array<bool, Input::kMouseButtonCount> mouseUp{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 scrollDelta{0.0f};

    std::bitset<kKeyCount> keysDown;
    std::bitset<kKeyCount> keysHeld;

    bool gyroEnabled = false;
    bool mouseAsTouch = true;
};

// Main thread only.
InputState s_input;

// Returns null for an unknown finger. The pointer goes stale when touches grows or is erased from,
// so it is used at once and not kept.
Touch* FindTouch(int fingerId) {
    auto it = std::find_if(s_input.touches.begin(), s_input.touches.end(),
                           [&](const Touch& touch) { return touch.fingerId == fingerId; });
    return it != s_input.touches.end() ? &*it : nullptr;
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtonCount;
}

// Throws for Count and anything beyond, which keeps the bitsets' indices in range; a negative
// value turns into a huge one and is caught too.
std::size_t KeyIndex(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    if (index >= kKeyCount) {
        throw std::out_of_range("KeyCode " + std::to_string(index) + " is not a key");
    }
    return index;
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(s_input.touches.size());
}

const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
    }
    return s_input.touches[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::Touches() {
    return s_input.touches;
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && s_input.mouseDown[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && s_input.mouseHeld[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && s_input.mouseUp[button];
}
glm::vec2 Input::MousePosition() {
    return s_input.mousePosition;
}

glm::vec2 Input::MouseScrollDelta() {
    return s_input.scrollDelta;
}

void Input::InjectMouseWheel(glm::vec2 steps) {
    s_input.scrollDelta += steps;
}

bool Input::GetKeyDown(KeyCode key) {
    return s_input.keysDown.test(KeyIndex(key));
}
bool Input::GetKey(KeyCode key) {
    return s_input.keysHeld.test(KeyIndex(key));
}

bool Input::GyroEnabled() {
    return s_input.gyroEnabled;
}
void Input::SetGyroEnabled(bool enabled) {
    s_input.gyroEnabled = enabled;
}

bool Input::MouseAsTouch() {
    return s_input.mouseAsTouch;
}
void Input::SetMouseAsTouch(bool enabled) {
    s_input.mouseAsTouch = enabled;
}

void Input::BeginFrame() {
    // Touches that reported their end last frame go first; the pending ends below are applied
    // after this, so they survive for one frame of their own.
    std::erase_if(s_input.touches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (Touch& touch : s_input.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    // Must follow the loop above, which would otherwise overwrite the end with Stationary. A tap
    // in frame 1 shows Began there, Ended in frame 2, and is gone in frame 3.
    for (const auto& end : s_input.pendingEnds) {
        if (Touch* touch = FindTouch(end.fingerId)) {
            touch->phase = end.phase;
        }
    }
    s_input.pendingEnds.clear();
    s_input.mouseDown.fill(false);
    s_input.mouseUp.fill(false);
    s_input.keysDown.reset();
    s_input.scrollDelta = glm::vec2(0.0f);
}

void Input::InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    Touch* touch = FindTouch(fingerId);
    if (phase == TouchPhase::Began) {
        // The finger is down again, so an end still waiting from its last tap must not finish the
        // new touch at the next BeginFrame.
        std::erase_if(s_input.pendingEnds, [&](const auto& end) { return end.fingerId == fingerId; });
        if (touch == nullptr) {
            s_input.touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
        } else {
            *touch = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
        }
        return;
    }
    if (touch == nullptr || IsOver(touch->phase)) {
        return;
    }
    // Several moves in one frame add up: 10 to 15 to 22 gives a delta of 12, not just the last 7.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    if (IsOver(phase)) {
        if (touch->phase == TouchPhase::Began) {
            s_input.pendingEnds.push_back({fingerId, phase});
        } else {
            touch->phase = phase;
        }
    } else if (phase == TouchPhase::Moved && touch->phase != TouchPhase::Began) {
        // A finger that began this frame keeps Began even if it also moves; position and delta
        // above still record the move.
        touch->phase = TouchPhase::Moved;
    }
}

void Input::InjectMouseButton(int button, bool down) {
    // Repeated reports of the same state are dropped, so Down and Up fire only on a change.
    if (!ValidButton(button) || s_input.mouseHeld[button] == down) {
        return;
    }
    s_input.mouseHeld[button] = down;
    (down ? s_input.mouseDown : s_input.mouseUp)[button] = true;
    if (button == 0 && s_input.mouseAsTouch) {
        // The touch starts at the stored pointer, so SetMousePosition has to be called before the
        // press.
        InjectTouch(kMouseFingerId, s_input.mousePosition, down ? TouchPhase::Began : TouchPhase::Ended);
    }
}

void Input::SetMousePosition(glm::vec2 position) {
    if (position == s_input.mousePosition) {
        return;
    }
    s_input.mousePosition = position;
    if (s_input.mouseHeld[0] && s_input.mouseAsTouch) {
        InjectTouch(kMouseFingerId, position, TouchPhase::Moved);
    }
}

void Input::InjectKeyDown(KeyCode key) {
    const std::size_t index = KeyIndex(key);
    // Key repeat sends further downs while the key is held; only the first sets keysDown.
    if (!s_input.keysHeld.test(index)) {
        s_input.keysDown.set(index);
    }
    s_input.keysHeld.set(index);
}

void Input::InjectKeyUp(KeyCode key) {
    // keysDown is left alone, so a key pressed and released within one frame still reads as
    // pressed in it.
    s_input.keysHeld.reset(KeyIndex(key));
}

void Input::Reset() {
    // Also restores the defaults: the gyro off and the mouse acting as a touch.
    s_input = InputState();
}

}  // namespace Engine
