// The interface's per-frame costs on the gallery screen (a popup, a 12-row animated list, a paged
// strip, a floating message, about 150 objects): one whole frame of logic (layout, list, animations,
// input) and turning the canvases into batched quads, as a renderer does before drawing.
#include <benchmark/benchmark.h>

#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_batch_builder.h"
#include "engine/ui/default_fonts.h"
#include "showcase/gallery/ui_gallery_scene.h"

namespace {

struct Gallery {
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};

    Gallery() {
        Engine::Screen::Set(1920, 1080, Engine::Screen::kDefaultDpi);
        Engine::UI::DefaultFonts::LoadShipped();
        driver.SetFixedStep(1.0 / 60.0);
        Game::UI::Gallery::UiGalleryScene::Register();
        Engine::SceneManager::LoadScene(Game::UI::Gallery::UiGalleryScene::kName);
        // Past the first script steps: the popup is open and the list has been filtered once.
        for (int i = 0; i < 100; ++i) {
            driver.RunFrame();
        }
    }
};

void GalleryFrame(benchmark::State& state) {
    Gallery gallery;
    for (auto _ : state) {
        gallery.driver.RunFrame();
    }
}
BENCHMARK(GalleryFrame)->Unit(benchmark::kMicrosecond);

void GalleryBatchBuild(benchmark::State& state) {
    Gallery gallery;
    Engine::UI::CanvasBatchBuilder builder;
    for (auto _ : state) {
        builder.Build();
        benchmark::DoNotOptimize(builder.Batches().data());
    }
    state.counters["quads"] = builder.QuadCount();
    state.counters["batches"] = static_cast<double>(builder.Batches().size());
}
BENCHMARK(GalleryBatchBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
