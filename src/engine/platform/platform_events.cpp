/*
 * Empties SDL's event queue on each call and hands what the game uses to the engine's input,
 * screen or frame driver. Mouse positions are scaled from window points, while touches arrive as
 * fractions and are scaled by the size held in Screen, so UpdateScreen has to run before touches
 * can land correctly. Fingers keep a small engine id through a slot table shared by the whole
 * process: claimed on press, looked up on motion, freed on release.
 */
#include "engine/platform/platform_events.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_driver.h"

namespace Engine {

namespace {

// Real fingers get ids from 1 up, since 0 is the mouse.
constexpr int kMaxFingers = 10;
// An entry counts only while the same index in gFingerUsed is true; a freed slot keeps its old id.
std::array<SDL_FingerID, kMaxFingers> gFingers{};
std::array<bool, kMaxFingers> gFingerUsed{};

// Finds the slot a finger already holds and, with claim, otherwise gives it the lowest free one.
// Returns -1 for an unknown finger without claim, or when all ten slots are taken. If the fingers
// in slots 0 and 1 are down and the first lifts, the next new finger gets slot 0 while the other
// stays in slot 1.
int FingerSlot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (gFingerUsed[i] && gFingers[i] == id) {
            return i;
        }
    }
    if (!claim) {
        return -1;
    }
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!gFingerUsed[i]) {
            gFingerUsed[i] = true;
            gFingers[i] = id;
            return i;
        }
    }
    return -1;
}

// Scales each axis and flips y. With 1280x720 points over 2560x1440 pixels both scales are 2, so
// point (100, 50) becomes pixel (200, 1440 - 100) = (200, 1340). The divisors are at least 1, so a
// zero window size cannot divide by zero.
glm::vec2 PointToPixels(const Window& window, int x, int y) {
    const float sx = static_cast<float>(window.DrawableWidth()) / std::max(window.PointWidth(), 1);
    const float sy = static_cast<float>(window.DrawableHeight()) / std::max(window.PointHeight(), 1);
    return glm::vec2(static_cast<float>(x) * sx,
                     static_cast<float>(window.DrawableHeight()) - static_cast<float>(y) * sy);
}

KeyCode ToKeyCode(SDL_Keycode key) {
    // The offset arithmetic here and below needs KeyCode to list the letters, the digits and F1 to
    // F12 consecutively, in SDL's order.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        // The plus sign shares its key with "=" on most layouts.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return KeyCode::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return KeyCode::Minus;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and middle
// as 2; -1 marks a button the caller ignores.
int ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

void HandleWindowEvent(const SDL_WindowEvent& event, Window& window, FrameDriver& driver) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            driver.SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            driver.SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            driver.SendApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            driver.SendApplicationPause(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            PlatformEvents::UpdateScreen(window);
            break;
        default:
            break;
    }
}

// Only a press may claim a slot, so the motion and release of a finger that found none free are
// ignored.
void HandleTouch(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    const int slot = FingerSlot(event.fingerId, phase == TouchPhase::Began);
    if (slot < 0) {
        return;
    }
    // Touch positions come normalised, from the top left.
    const glm::vec2 position(event.x * static_cast<float>(Screen::Width()),
                             (1.0f - event.y) * static_cast<float>(Screen::Height()));
    Input::InjectTouch(slot + 1, position, phase);
    // Freed only after the injection, which still needs the slot's id; without this, ten touches
    // would use up the table.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        gFingerUsed[slot] = false;
    }
}

}  // namespace

void PlatformEvents::UpdateScreen(const Window& window) {
    Screen::Set(std::max(window.DrawableWidth(), 1), std::max(window.DrawableHeight(), 1), window.Dpi());
}

bool PlatformEvents::Pump(Window& window, FrameDriver& driver,
                          const std::function<bool(const SDL_Event& event)>& hook) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // A consumed event skips everything below, SDL_QUIT included, so the hook can also hold
        // back a quit.
        if (hook && hook(event)) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                // Only noted here: events queued behind the quit are still handled before the call
                // returns.
                running = false;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window, window, driver);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                driver.SendApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                driver.SendApplicationPause(false);
                break;
            case SDL_MOUSEMOTION:
                // Touch screens also send made-up mouse events; the touches themselves count.
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::SetMousePosition(PointToPixels(window, event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && ToButton(event.button.button) >= 0) {
                    // The position goes first, so the button change is injected with the pointer
                    // already at the event's own place.
                    Input::SetMousePosition(PointToPixels(window, event.button.x, event.button.y));
                    Input::InjectMouseButton(ToButton(event.button.button),
                                             event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    Input::InjectMouseWheel(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
                }
                break;
            case SDL_FINGERDOWN:
                HandleTouch(event.tfinger, TouchPhase::Began);
                break;
            case SDL_FINGERMOTION:
                HandleTouch(event.tfinger, TouchPhase::Moved);
                break;
            case SDL_FINGERUP:
                HandleTouch(event.tfinger, TouchPhase::Ended);
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated key-down events; only the first one is passed on.
                if (event.key.repeat == 0 && ToKeyCode(event.key.keysym.sym) != KeyCode::None) {
                    Input::InjectKeyDown(ToKeyCode(event.key.keysym.sym));
                }
                break;
            case SDL_KEYUP:
                if (ToKeyCode(event.key.keysym.sym) != KeyCode::None) {
                    Input::InjectKeyUp(ToKeyCode(event.key.keysym.sym));
                }
                break;
            default:
                break;
        }
    }
    return running;
}

}  // namespace Engine
