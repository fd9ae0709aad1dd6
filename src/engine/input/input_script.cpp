/*
 * Parses a small text language of input steps into a list of frames, each holding the events to
 * inject, and plays that list back one frame per call. Parse lays steps end to end: each one
 * starts at the first frame after those already laid out, so no two steps overlap. InjectFrame
 * feeds the next frame into Input, with finger 0 going through the mouse and other fingers
 * straight in as touches. It has to run after Input::BeginFrame, which would otherwise clear the
 * presses it just made.
 */
#include "engine/input/input_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include <glm/common.hpp>

#include "engine/input/input.h"

namespace Engine {

namespace {

// Splits at spaces, tabs and carriage returns, so scripts with Windows line endings work; runs of
// them yield no empty words. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') {
            ++end;
        }
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

// The whole word must be a number: 12px stops at p and is refused, as is a leading +. value may be
// written even when the result is false.
bool ReadInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool ReadFloat(std::string_view text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(value);
}

// Splits at the first comma; in 3,4,5 the second half is 4,5, which ReadFloat refuses. A space
// after the comma would already have split the word.
bool ReadPoint(std::string_view text, glm::vec2& point) {
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && ReadFloat(text.substr(0, comma), point.x) &&
           ReadFloat(text.substr(comma + 1), point.y);
}

// A step's frame count: at least one, and small enough that a typo cannot make a run endless.
constexpr int kMaxStepFrames = 100000;
bool ReadFrames(std::string_view text, int& frames) {
    return ReadInt(text, frames) && frames >= 1 && frames <= kMaxStepFrames;
}

}  // namespace

// Compares the exact spelling, case included, and returns KeyCode::None for an unknown name, which
// Parse treats as an error.
KeyCode KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, KeyCode> kNames[] = {
        {"Escape", KeyCode::Escape},
        {"Return", KeyCode::Return},
        {"Space", KeyCode::Space},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"LeftArrow", KeyCode::LeftArrow},
        {"RightArrow", KeyCode::RightArrow},
        {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow},
        {"A", KeyCode::A},
        {"B", KeyCode::B},
        {"C", KeyCode::C},
        {"D", KeyCode::D},
        {"E", KeyCode::E},
        {"F", KeyCode::F},
        {"G", KeyCode::G},
        {"H", KeyCode::H},
        {"I", KeyCode::I},
        {"J", KeyCode::J},
        {"K", KeyCode::K},
        {"L", KeyCode::L},
        {"M", KeyCode::M},
        {"N", KeyCode::N},
        {"O", KeyCode::O},
        {"P", KeyCode::P},
        {"Q", KeyCode::Q},
        {"R", KeyCode::R},
        {"S", KeyCode::S},
        {"T", KeyCode::T},
        {"U", KeyCode::U},
        {"V", KeyCode::V},
        {"W", KeyCode::W},
        {"X", KeyCode::X},
        {"Y", KeyCode::Y},
        {"Z", KeyCode::Z},
        {"Alpha0", KeyCode::Alpha0},
        {"Alpha1", KeyCode::Alpha1},
        {"Alpha2", KeyCode::Alpha2},
        {"Alpha3", KeyCode::Alpha3},
        {"Alpha4", KeyCode::Alpha4},
        {"Alpha5", KeyCode::Alpha5},
        {"Alpha6", KeyCode::Alpha6},
        {"Alpha7", KeyCode::Alpha7},
        {"Alpha8", KeyCode::Alpha8},
        {"Alpha9", KeyCode::Alpha9},
        {"F1", KeyCode::F1},
        {"F2", KeyCode::F2},
        {"F3", KeyCode::F3},
        {"F4", KeyCode::F4},
        {"F5", KeyCode::F5},
        {"F6", KeyCode::F6},
        {"F7", KeyCode::F7},
        {"F8", KeyCode::F8},
        {"F9", KeyCode::F9},
        {"F10", KeyCode::F10},
        {"F11", KeyCode::F11},
        {"F12", KeyCode::F12},
        {"Home", KeyCode::Home},
        {"Plus", KeyCode::Plus},
        {"Minus", KeyCode::Minus}
    };
    for (const auto& [text, key] : kNames) {
        if (text == name) {
            return key;
        }
    }
    return KeyCode::None;
}

// Steps are separated by semicolons or newlines. The first bad step ends the parse: error is set,
// and the frames built so far are dropped. On success error is left untouched, and blank text
// gives a script without frames.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    auto& frames = script._frames;
    // Grows the list on demand, leaving skipped frames empty. The reference is invalid after the
    // next call that grows it, so each use pushes its event at once.
    auto frame = [&](std::size_t index) -> std::vector<Event>& {
        if (frames.size() <= index) {
            frames.resize(index + 1);
        }
        return frames[index];
    };
    std::size_t stepNumber = 0;
    std::size_t at = 0;
    // The <= lets the text after the last separator through, even when empty; at then becomes
    // size() + 1 and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find_first_of(";\n", at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::vector<std::string_view> words = Words(text.substr(at, end - at));
        at = end + 1;
        if (words.empty()) {
            continue;
        }
        ++stepNumber;
        const std::size_t start = frames.size();
        auto fail = [&](std::string_view why) {
            error = "input script, step " + std::to_string(stepNumber) + " (" + std::string(words[0]) + "): " +
                    std::string(why);
            return std::nullopt;
        };
        const std::string_view verb = words[0];
        if (verb == "drag") {
            int id = 0;
            glm::vec2 from{};
            glm::vec2 to{};
            int count = 0;
            if (words.size() != 5 || !ReadInt(words[1], id) || id < 0 || !ReadPoint(words[2], from) ||
                !ReadPoint(words[3], to) || !ReadFrames(words[4], count)) {
                return fail("expected: drag ID X,Y X,Y FRAMES");
            }
            // A drag takes FRAMES + 2 frames: with 0,0 to 10,0 over 2 it begins at 0, moves to 5
            // and then 10, and ends at 10 in the fourth. i starts at 1, so the last move lands
            // exactly on the target.
            frame(start).push_back(TouchEvent{id, from, TouchPhase::Began});
            for (int i = 1; i <= count; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(count);
                frame(start + i).push_back(TouchEvent{id, glm::mix(from, to, t), TouchPhase::Moved});
            }
            frame(start + count + 1).push_back(TouchEvent{id, to, TouchPhase::Ended});
        } else if (verb == "pinch") {
            glm::vec2 centre{};
            float from = 0.0f;
            float to = 0.0f;
            int count = 0;
            if (words.size() != 5 || !ReadPoint(words[1], centre) || !ReadFloat(words[2], from) ||
                !ReadFloat(words[3], to) || !ReadFrames(words[4], count) || from < 0.0f || to < 0.0f) {
                return fail("expected: pinch X,Y R0 R1 FRAMES (half-spreads of 0 or more)");
            }
            // Two fingers level with the centre: at 100 with a half-spread of 20 they sit at x 80
            // and 120. Ids 1 and 2 keep clear of finger 0, which InjectFrame sends through the
            // mouse.
            auto fingers = [&](std::size_t index, float half, TouchPhase phase) {
                frame(index).push_back(TouchEvent{1, centre - glm::vec2(half, 0.0f), phase});
                frame(index).push_back(TouchEvent{2, centre + glm::vec2(half, 0.0f), phase});
            };
            fingers(start, from, TouchPhase::Began);
            for (int i = 1; i <= count; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(count);
                fingers(start + i, from + (to - from) * t, TouchPhase::Moved);
            }
            fingers(start + count + 1, to, TouchPhase::Ended);
        } else if (verb == "wheel") {
            glm::vec2 pointer{};
            int steps = 0;
            if (words.size() != 3 || !ReadPoint(words[1], pointer) || !ReadInt(words[2], steps) || steps == 0 ||
                std::abs(steps) > kMaxStepFrames) {
                return fail("expected: wheel X,Y STEPS (not 0)");
            }
            const float step = steps > 0 ? 1.0f : -1.0f;
            // One unit step per frame, so -3 fills three frames with -1 each.
            for (int i = 0; i < std::abs(steps); ++i) {
                frame(start + i).push_back(WheelEvent{pointer, step});
            }
        } else if (verb == "tap") {
            int id = 0;
            glm::vec2 where{};
            if (words.size() != 3 || !ReadInt(words[1], id) || id < 0 || !ReadPoint(words[2], where)) {
                return fail("expected: tap ID X,Y");
            }
            frame(start).push_back(TouchEvent{id, where, TouchPhase::Began});
            frame(start + 1).push_back(TouchEvent{id, where, TouchPhase::Ended});
        } else if (verb == "key") {
            int count = 0;
            const KeyCode key = words.size() == 3 ? KeyFromName(words[1]) : KeyCode::None;
            if (words.size() != 3 || key == KeyCode::None || !ReadFrames(words[2], count)) {
                return fail("expected: key NAME FRAMES, with a known key name");
            }
            frame(start).push_back(KeyEvent{key, true});
            // The release falls in the frame after the last held one: with FRAMES 3 the key is
            // down in frames 0, 1 and 2 and let go in 3.
            frame(start + count).push_back(KeyEvent{key, false});
        } else if (verb == "wait") {
            int count = 0;
            if (words.size() != 2 || !ReadFrames(words[1], count)) {
                return fail("expected: wait FRAMES");
            }
            // Touching the last frame is enough to create the empty ones before it: wait 3 adds
            // three frames.
            frame(start + count - 1);
        } else {
            return fail("unknown step; known: drag, pinch, wheel, tap, key, wait");
        }
    }
    return script;
}

void InputScript::InjectFrame() {
    if (Finished()) {
        return;
    }
    for (const Event& event : _frames[_next]) {
        if (const auto* touch = std::get_if<TouchEvent>(&event)) {
            if (touch->id == Input::kMouseFingerId) {
                // The mouse: its button and position, which the engine turns into touch 0.
                Input::SetMousePosition(touch->position);
                // The position is set first, so the press starts touch 0 at this event's point; a
                // Moved event needs nothing more, as SetMousePosition moves the held touch itself.
                if (touch->phase == TouchPhase::Began) {
                    Input::InjectMouseButton(0, true);
                } else if (touch->phase == TouchPhase::Ended) {
                    Input::InjectMouseButton(0, false);
                }
            } else {
                Input::InjectTouch(touch->id, touch->position, touch->phase);
            }
        } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
            Input::SetMousePosition(wheel->pointer);
            Input::InjectMouseWheel({0.0f, wheel->steps});
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (key->down) {
                Input::InjectKeyDown(key->key);
            } else {
                Input::InjectKeyUp(key->key);
            }
        }
    }
    // Advances even past an empty frame, which is how wait lets time go by.
    ++_next;
}

}  // namespace Engine
