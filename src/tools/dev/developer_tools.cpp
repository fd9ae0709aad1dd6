#include "tools/dev/developer_tools.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include "engine/core/performance_overlay.h"
#include "engine/imgui/imgui_gles3_renderer.h"
#include "engine/imgui/imgui_sdl_input.h"
#include "engine/render/gl_renderer.h"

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
    _renderer = std::make_unique<Engine::ImGuiGles3Renderer>();
    Engine::PerformanceOverlay::Install(&_overlay);
    _gameRenderer.SetOverlay([this](int width, int height) { Draw(width, height); });
}

DeveloperTools::~DeveloperTools() {
    _gameRenderer.SetOverlay({});
    Engine::PerformanceOverlay::Uninstall(&_overlay);
    ImGui::SetCurrentContext(_context);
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
}

bool DeveloperTools::AnyOpen() const {
    return _panelShown || _overlay.Visible();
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
    return (_panelShown ? 1 : 0) | (_overlay.Visible() ? 2 : 0);
}

void DeveloperTools::CountFrame() {
    MeasureFrame(!_framesCountedOutside);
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
    if (_panelShown) {
        ImGui::SetNextWindowPos(ImVec2(16.0f, 16.0f), ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Developer", &_panelShown)) {
            ImGui::TextUnformatted("F1 hides this panel");
        }
        ImGui::End();
    }
}

}  // namespace Game::Tools
