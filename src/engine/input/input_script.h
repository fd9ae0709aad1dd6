// A scripted player for offscreen pictures and for trying scenes by hand: a short text of steps, run
// one after another, each over a number of frames, injected into the frame's input the way the
// platform would feed it. Positions are in screen pixels with the origin at the bottom left, as the
// engine's input has them.
//
//   drag ID X,Y X,Y FRAMES      one finger (ID 0 is the mouse's) pressed, moved over FRAMES, lifted
//   pinch X,Y R0 R1 FRAMES      fingers 1 and 2 either side of X,Y, their half-spread going R0 -> R1
//   wheel X,Y STEPS             the pointer at X,Y, one wheel step a frame (negative: towards you)
//   tap ID X,Y                  pressed one frame, lifted the next
//   key NAME FRAMES             a key held for FRAMES (names as in KeyName: Home, W, Plus, ...)
//   wait FRAMES                 nothing
//
// Steps are separated by ';' or new lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/key_code.h"
#include "engine/input/touch_phase.h"

namespace Engine {

class InputScript {
public:
    // Null and a reason in `error` for a script that does not parse; nothing is half-read.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

    // Injects this frame's events and moves on; call right after Input::BeginFrame(). Past the end it
    // injects nothing.
    void InjectFrame();
    bool Finished() const { return _next >= _frames.size(); }
    int FrameCount() const { return static_cast<int>(_frames.size()); }

private:
    struct TouchEvent {
        int id;
        glm::vec2 position;
        TouchPhase phase;
    };
    struct WheelEvent {
        glm::vec2 pointer;
        float steps;
    };
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    using Event = std::variant<TouchEvent, WheelEvent, KeyEvent>;

    std::vector<std::vector<Event>> _frames;
    std::size_t _next = 0;
};

// The key's name for scripts ("Home", "W", "UpArrow", "Plus"); KeyCode::None for an unknown one.
KeyCode KeyFromName(std::string_view name);

}  // namespace Engine
