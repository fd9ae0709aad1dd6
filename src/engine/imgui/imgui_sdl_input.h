// Feeds Dear ImGui from SDL: mouse, wheel, keys, typed text, the clipboard, the window's size in points
// and its pixel density. The game keeps every event the tool windows do not want.
#pragma once

#include <cstdint>

struct SDL_Window;
union SDL_Event;

namespace Engine {

class ImGuiSdlInput {
public:
    // Sets up the current ImGui context's key map and clipboard; window may be null (offscreen pictures).
    explicit ImGuiSdlInput(SDL_Window* window);
    ~ImGuiSdlInput();
    ImGuiSdlInput(const ImGuiSdlInput&) = delete;
    ImGuiSdlInput& operator=(const ImGuiSdlInput&) = delete;

    // Takes what ImGui reads from the event. True when the tool windows keep it from the game: a press,
    // wheel or motion over a tool window, a key or text while a tool field has the keyboard. Releases and
    // every other kind of event always reach the game too, so nothing the game saw begin is left hanging.
    bool ProcessEvent(const SDL_Event& event);

    // Before ImGui::NewFrame: the display in points (from the window, or pointWidth x pointHeight
    // without one), the pixels per point, the time since the last frame and the mouse buttons.
    void NewFrame(double deltaSeconds, int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);

private:
    SDL_Window* _window = nullptr;
    // Presses that began and ended inside one frame still count as down for that frame.
    bool _pressedThisFrame[3] = {false, false, false};
    bool _held[3] = {false, false, false};
};

}  // namespace Engine
