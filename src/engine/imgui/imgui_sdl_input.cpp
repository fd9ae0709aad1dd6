/*
 * Translates SDL events into the fields of ImGui's IO. The constructor installs the key map and
 * clipboard hooks, ProcessEvent records events as they arrive, and NewFrame turns the collected
 * button state, window size and elapsed time into what ImGui::NewFrame reads. Presses go through
 * _held and _pressedThisFrame rather than straight to the IO, so NewFrame has to run once per
 * frame after that frame's events. The constructor and both methods need a current ImGui context.
 */
#include "engine/imgui/imgui_sdl_input.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <cfloat>

namespace Engine {
namespace {

// SDL hands out a copy of the clipboard that the caller frees; ImGui wants a pointer that stays valid
// until the next call.
char* gClipboard = nullptr;

// The previous copy is freed first, so a returned pointer dies at the next call or when an
// ImGuiSdlInput is destroyed.
const char* GetClipboard(void*) {
    if (gClipboard != nullptr) {
        SDL_free(gClipboard);
    }
    gClipboard = SDL_GetClipboardText();
    return gClipboard;
}

void SetClipboard(void*, const char* text) {
    SDL_SetClipboardText(text);
}

// ImGui counts left, right, middle while SDL counts left, middle, right, so the number cannot be
// passed through; side buttons give -1 and are ignored.
int ButtonIndex(Uint8 button) {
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

}  // namespace

ImGuiSdlInput::ImGuiSdlInput(SDL_Window* window) : _window(window) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "dozeline-sdl";
    // ImGui looks keys up in KeysDown through this map, and ProcessEvent fills KeysDown by
    // scancode, so the two must use the same numbering.
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
    io.SetClipboardTextFn = SetClipboard;
    io.GetClipboardTextFn = GetClipboard;
    io.ClipboardUserData = nullptr;
}

ImGuiSdlInput::~ImGuiSdlInput() {
    if (gClipboard != nullptr) {
        SDL_free(gClipboard);
        // The pointer is shared by the whole file; cleared, it cannot be freed twice by a later
        // instance.
        gClipboard = nullptr;
    }
}

bool ImGuiSdlInput::ProcessEvent(const SDL_Event& event) {
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return false;
        case SDL_MOUSEWHEEL:
            // Added rather than assigned, since several wheel events can arrive before one frame.
            io.MouseWheelH += static_cast<float>(event.wheel.x);
            io.MouseWheel += static_cast<float>(event.wheel.y);
            return io.WantCaptureMouse;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int index = ButtonIndex(event.button.button);
            if (index < 0) {
                return false;
            }
            io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            _held[index] = down;
            if (down) {
                _pressedThisFrame[index] = true;
                return io.WantCaptureMouse;
            }
            return false;
        }
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(event.text.text);
            return io.WantCaptureKeyboard;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int scancode = event.key.keysym.scancode;
            // The bound keeps a scancode outside ImGui's fixed array from writing past it.
            if (scancode >= 0 && scancode < IM_ARRAYSIZE(io.KeysDown)) {
                io.KeysDown[scancode] = event.type == SDL_KEYDOWN;
            }
            // Modifiers come from SDL's current state, and the masks count left and right keys
            // alike.
            const SDL_Keymod mods = SDL_GetModState();
            io.KeyShift = (mods & KMOD_SHIFT) != 0;
            io.KeyCtrl = (mods & KMOD_CTRL) != 0;
            io.KeyAlt = (mods & KMOD_ALT) != 0;
            io.KeySuper = (mods & KMOD_GUI) != 0;
            return event.type == SDL_KEYDOWN && io.WantCaptureKeyboard;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // ImGui reads -FLT_MAX as no mouse, so nothing stays hovered once the pointer has
                // left.
                io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            }
            return false;
        default:
            return false;
    }
}

void ImGuiSdlInput::NewFrame(double deltaSeconds, int pointWidth, int pointHeight, int pixelWidth,
                             int pixelHeight) {
    ImGuiIO& io = ImGui::GetIO();
    if (_window != nullptr) {
        SDL_GetWindowSize(_window, &pointWidth, &pointHeight);
        SDL_GL_GetDrawableSize(_window, &pixelWidth, &pixelHeight);
    }
    io.DisplaySize = ImVec2(static_cast<float>(pointWidth), static_cast<float>(pointHeight));
    // A window of zero size keeps the previous scale instead of dividing by zero.
    if (pointWidth > 0 && pointHeight > 0) {
        io.DisplayFramebufferScale = ImVec2(static_cast<float>(pixelWidth) / static_cast<float>(pointWidth),
                                            static_cast<float>(pixelHeight) / static_cast<float>(pointHeight));
    }
    // ImGui refuses a zero step; a first frame or a paused clock gets a tiny one.
    io.DeltaTime = deltaSeconds > 0.0 ? static_cast<float>(deltaSeconds) : 1.0f / 600.0f;
    for (int i = 0; i < 3; ++i) {
        // A click that goes down and up between two frames has _held false but _pressedThisFrame
        // true, so ImGui sees it down for this frame and up in the next.
        io.MouseDown[i] = _held[i] || _pressedThisFrame[i];
        _pressedThisFrame[i] = false;
    }
}

}  // namespace Engine
