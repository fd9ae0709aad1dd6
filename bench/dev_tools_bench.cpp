// What the developer tools cost a frame of the game: a new game's "GameScene" run and drawn offscreen
// (one fixed step, the picture, a wait for the GPU) with no tools, with every tool closed, with the
// performance overlay in its full mode, and with the panel, the console and the overlay all open.
// The medians of the repetitions are the figures to compare.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/logger.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "showcase/screenshot.h"
#include "showcase/world/world_stage.h"
#include "tools/dev/developer_tools.h"

namespace {

enum ToolsState { kNoTools = 0, kAllClosed = 1, kOverlayFull = 2, kAllOpen = 3 };
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void GameFrameWithTools(benchmark::State& state) {
    Engine::Logger::SetConsoleEnabled(false);
    Game::Showcase::WorldStage stage;
    Engine::OffscreenPicture picture(kWidth, kHeight);
    Engine::FrameDriver driver(Engine::Runtime::Current());
    driver.SetFixedStep(1.0 / 60.0, &stage.Clock());
    stage.LoadScene("GameScene");
    std::unique_ptr<Game::Tools::DeveloperTools> tools;
    if (state.range(0) != kNoTools) {
        tools = std::make_unique<Game::Tools::DeveloperTools>(nullptr, picture.Renderer());
    }
    if (state.range(0) == kOverlayFull) {
        tools->Overlay().SetShown(true);
        tools->Overlay().SetDisplayMode(Game::Tools::PerformanceOverlayWindow::Full);
    } else if (state.range(0) == kAllOpen) {
        tools->OpenAllForPicture();
    }
    const auto frame = [&] {
        driver.RunFrame();
        picture.Renderer().Render(kWidth, kHeight);
        glFinish();
    };
    // The scenes load over the first frames; the world settles.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    tools.reset();
    Engine::Logger::SetConsoleEnabled(true);
}

BENCHMARK(GameFrameWithTools)
    ->ArgName("tools")
    ->DenseRange(kNoTools, kAllOpen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
