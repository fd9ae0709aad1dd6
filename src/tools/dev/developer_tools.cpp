#include "tools/dev/developer_tools.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include "config/game_settings.h"
#include "engine/core/paths.h"
#include "engine/core/performance_overlay.h"
#include "engine/imgui/imgui_gles3_renderer.h"
#include "engine/imgui/imgui_sdl_input.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "tools/dev/debug_console_window.h"
#include "tools/dev/developer_panel.h"
#include "tools/sheets/download_google_sheet.h"
#include "ui/helpers/debug_console_canvas.h"

namespace Game::Tools {

DeveloperTools::DeveloperTools(SDL_Window* window, Engine::GlRenderer& renderer)
    : _gameRenderer(renderer), _window(window) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // The tools remember nothing between runs: no file beside the game.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    _input = std::make_unique<Engine::ImGuiSdlInput>(window);
    _console = std::make_unique<DebugConsoleWindow>([this](std::string_view name) {
        DownloadGoogleSheet* sheet = Sheet();
        return sheet != nullptr && sheet->Run(name);
    });
    Engine::PerformanceOverlay::Install(&_overlay);
    _gameRenderer.SetOverlay([this](int width, int height) { Draw(width, height); });
}

DeveloperTools::~DeveloperTools() {
    _gameRenderer.SetOverlay({});
    Engine::PerformanceOverlay::Uninstall(&_overlay);
    ImGui::SetCurrentContext(_context);
    _console.reset();
    _renderer.reset();
    _input.reset();
    ImGui::DestroyContext(_context);
}

void DeveloperTools::SetPanelShown(bool shown) {
    _panelShown = shown;
}

void DeveloperTools::OpenAllForPicture() {
    SetPanelShown(true);
    _overlay.SetShown(true);
    _overlay.SetDisplayMode(PerformanceOverlayWindow::Full);
    _openConsoleWhenThere = true;
}

bool DeveloperTools::ConsoleShowing() {
    const DebugConsoleCanvas* console = DebugConsoleCanvas::Current();
    return console != nullptr && console->Showing();
}

bool DeveloperTools::AnyOpen() const {
    return _panelShown || _overlay.Visible() || ConsoleShowing();
}

DownloadGoogleSheet* DeveloperTools::Sheet() {
    if (_sheetHandle.IsAlive()) {
        return _sheet;
    }
    _sheet = nullptr;
    if (!Engine::Runtime::Exists()) {
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Create("DownloadGoogleSheet");
    Engine::Object::DontDestroyOnLoad(object);
    _sheet = object->AddComponent<DownloadGoogleSheet>();
    _sheetHandle = _sheet;
    // Read when first needed, not at start: a game that never opens the tools reads nothing for them.
    const auto settings = ApplicationNamespace::GameSettings::Load(Engine::Paths::PersistentDataPath());
    _sheet->Configure(SheetDownloadSettings::FromSettings(settings), settings.Text("trusted_ca_file").value_or(""));
    // The panel shows the read-out in the frame it opens, before the component's first update.
    _sheet->Refresh();
    return _sheet;
}

bool DeveloperTools::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1) {
        SetPanelShown(!_panelShown);
        return true;
    }
    if (!AnyOpen()) {
        return false;
    }
    ImGui::SetCurrentContext(_context);
    return _input->ProcessEvent(event);
}

void DeveloperTools::Draw(int width, int height) {
    if (!AnyOpen()) {
        if (_wasOpen && _sheetHandle.IsAlive()) {
            _sheet->SetWatched(false);
        }
        _wasOpen = false;
        _openWindows = 0;
        return;
    }
    const bool opening = !_wasOpen;
    _wasOpen = true;
    // A window opened since the last frame needs the unseen frame below too.
    const int openWindows = OpenWindows();
    const bool windowOpened = (openWindows & ~_openWindows) != 0;
    _openWindows = openWindows;
    if (!_framesCountedOutside) {
        MeasureFrame(opening);
    }
    const double seconds = _overlay.Figures().LastMilliseconds() / 1000.0;

    ImGui::SetCurrentContext(_context);
    if (_renderer == nullptr) {
        // Made when the tools first show (it builds the font atlas every frame needs): a game that
        // never opens them compiles no programs and uploads no font for them.
        _renderer = std::make_unique<Engine::ImGuiGles3Renderer>();
    }
    if (windowOpened) {
        // ImGui sizes a new window in its first frame and shows it from the second: a frame unseen
        // first, so the tools appear at once (and a single picture shows them).
        _input->NewFrame(seconds, width, height, width, height);
        ImGui::NewFrame();
        BuildWindows();
        ImGui::EndFrame();
    }
    _input->NewFrame(seconds, width, height, width, height);
    ImGui::NewFrame();
    BuildWindows();
    ImGui::Render();
    _renderer->Render(*ImGui::GetDrawData(), width, height);
}

int DeveloperTools::OpenWindows() const {
    return (_panelShown ? 1 : 0) | (_overlay.Visible() ? 2 : 0) | (ConsoleShowing() ? 4 : 0);
}

void DeveloperTools::CountFrame() {
    MeasureFrame(!_framesCountedOutside);
    if (!_framesCountedOutside) {
        _overlay.SetNote("frames run without drawing; only the last is drawn");
    }
    _framesCountedOutside = true;
}

void DeveloperTools::MeasureFrame(bool first) {
    const auto now = std::chrono::steady_clock::now();
    if (!first) {
        _overlay.AddFrame(std::chrono::duration<double>(now - _lastFrame).count());
    }
    _lastFrame = now;
}

void DeveloperTools::BuildWindows() {
    _overlay.Draw(_gameRenderer.Stats());
    DebugConsoleCanvas* console = DebugConsoleCanvas::Current();
    if (_openConsoleWhenThere && console != nullptr) {
        // The scene that holds the console may load after the picture's tools were opened.
        _openConsoleWhenThere = false;
        console->SetShowing(true);
        _console->Log().Execute("help", DebugConsoleWindow::Commands(), {});
    }
    const bool consoleShowing = console != nullptr && console->Showing();
    DownloadGoogleSheet* sheet = _panelShown || consoleShowing ? Sheet() : nullptr;
    if (sheet != nullptr) {
        // The read-out follows the model while the panel or the console is open.
        sheet->SetWatched(true);
    }
    if (_panelShown) {
        DeveloperPanel::Draw(_panelShown, sheet, _overlay, console);
    }
    if (consoleShowing) {
        bool open = true;
        _console->Draw(open);
        if (!open) {
            console->SetShowing(false);
        }
    }
}

}  // namespace Game::Tools
