// The developer tools over the running game, drawn with Dear ImGui: the performance overlay, the
// developer panel (F1) and the debug console (shown while the canvas of the object tagged
// "DebugConsole" is enabled). They own an ImGui context and its GL objects, so they live
// inside the window's GL context. With every tool closed a frame costs one check: no ImGui frame is
// begun, nothing is drawn and no event is looked at beyond the F1 key.
#pragma once

#include <chrono>
#include <memory>

#include "engine/scene/object_handle.h"
#include "tools/dev/performance_overlay_window.h"
#include "tools/sheets/download_google_sheet.h"

struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace Engine {
class GlRenderer;
class ImGuiGles3Renderer;
class ImGuiSdlInput;
}  // namespace Engine

namespace Game::Tools {

class DebugConsoleWindow;

class DeveloperTools {
public:
    // window: where the input comes from (null for offscreen pictures). Installs the performance overlay
    // in its process-wide slot and draws over every picture the renderer makes.
    DeveloperTools(SDL_Window* window, Engine::GlRenderer& renderer);
    // Empties the slot and the renderer's overlay; the GL context must still be current.
    ~DeveloperTools();
    DeveloperTools(const DeveloperTools&) = delete;
    DeveloperTools& operator=(const DeveloperTools&) = delete;

    // Every SDL event first. F1 shows or hides the panel; while a tool is open ImGui reads the events,
    // and true keeps one that a tool window wants from the game.
    bool HandleEvent(const SDL_Event& event);

    void SetPanelShown(bool shown);
    bool PanelShown() const { return _panelShown; }
    PerformanceOverlayWindow& Overlay() { return _overlay; }
    // Panel, console and the overlay in its full mode: what a picture of the tools shows.
    void OpenAllForPicture();
    // For runs that draw fewer frames than they run (pictures): each call is one frame for the
    // overlay, which then stops counting the frames it draws.
    void CountFrame();
    // Whether a tool draws this frame.
    bool AnyOpen() const;
    // The scene's debug console canvas is there and enabled.
    static bool ConsoleShowing();
    // The developer component, made when missing; null without a running engine.
    DownloadGoogleSheet* Sheet();

private:
    void Draw(int width, int height);
    // The open tools' windows, inside an ImGui frame.
    void BuildWindows();
    int OpenWindows() const;
    // Feeds the overlay the time since the last measured frame (nothing for the first).
    void MeasureFrame(bool first);

    Engine::GlRenderer& _gameRenderer;
    SDL_Window* _window = nullptr;
    ImGuiContext* _context = nullptr;
    std::unique_ptr<Engine::ImGuiSdlInput> _input;
    std::unique_ptr<Engine::ImGuiGles3Renderer> _renderer;
    std::unique_ptr<DebugConsoleWindow> _console;
    // The developer component, made the first time the panel or the console opens; kept across scene
    // loads. Null until then (and when no game's engine runs).
    DownloadGoogleSheet* _sheet = nullptr;
    Engine::ObjectHandle<DownloadGoogleSheet> _sheetHandle;
    PerformanceOverlayWindow _overlay;
    bool _panelShown = false;
    std::chrono::steady_clock::time_point _lastFrame{};
    bool _wasOpen = false;
    bool _framesCountedOutside = false;
    bool _openConsoleWhenThere = false;
    // One bit per tool window drawn last frame.
    int _openWindows = 0;
};

}  // namespace Game::Tools
