// How the way the GL renderer sends the world's work changes a frame on this machine's driver: the
// showcase's world (a train through the landscape, seeded) run and drawn offscreen (one fixed step,
// the picture, a wait for the GPU) with the repeated meshes drawn instanced or one by one, and the
// queued work handed to the driver every N triangles (0: only at the frame's end). "Time" is the
// frame's wall time, "CPU" the main thread's: on a software rasteriser the main thread does the
// vertex work and the binning, its threads the pixels. The medians of the repetitions are the
// figures to compare; run with --benchmark_enable_random_interleaving=true on a busy machine.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/logger.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"
#include "showcase/screenshot.h"
#include "showcase/world/world_stage.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void GameFrameSubmission(benchmark::State& state) {
    Engine::Logger::SetConsoleEnabled(false);
    Game::Showcase::WorldStage stage;
    Engine::OffscreenPicture picture(kWidth, kHeight);
    Engine::GlRenderer& renderer = picture.Renderer();
    renderer.SetInstancedDraws(state.range(0) != 0);
    renderer.SetHandOverTriangles(static_cast<int>(state.range(1)));
    Engine::FrameDriver driver(Engine::Runtime::Current());
    driver.SetFixedStep(1.0 / 60.0, &stage.Clock());
    stage.LoadScene("Showcase");
    const auto frame = [&] {
        driver.RunFrame();
        renderer.Render(kWidth, kHeight);
        glFinish();
    };
    // The scenes load over the first frames; the world settles.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["draws"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = renderer.Stats().triangles;
    Engine::Logger::SetConsoleEnabled(true);
}

BENCHMARK(GameFrameSubmission)
    ->ArgNames({"instanced", "handover"})
    ->ArgsProduct({{0, 1}, {0, 4000, 7000, 10000}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The driver's cost of one more thing of the same mesh and material, drawn alone or as one more
// instance: `count` wheel-sized cylinders (152 triangles each) in a small target, so the main
// thread's vertex work and the calls are what is measured.
void RepeatedMesh(benchmark::State& state) {
    Engine::Logger::SetConsoleEnabled(false);
    {
        Engine::Runtime runtime;
        Engine::OffscreenPicture picture(320, 180);
        Engine::GlRenderer& renderer = picture.Renderer();
        renderer.SetInstancedDraws(state.range(0) != 0);
        renderer.SetHandOverTriangles(0);
        Engine::GameObject* cameraObject = Engine::GameObject::Create("camera");
        cameraObject->GetTransform()->SetPosition({0.0f, 6.0f, -12.0f});
        cameraObject->GetTransform()->LookAt({0.0f, 0.0f, 0.0f});
        cameraObject->AddComponent<Engine::Camera>()->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        const std::shared_ptr<Engine::Mesh> mesh = Engine::MeshFactory::Cylinder(0.5f, 0.3f, 38);
        auto material = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World());
        const int count = static_cast<int>(state.range(1));
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("wheel");
            object->GetTransform()->SetPosition({static_cast<float>(i % 8) - 4.0f, 0.0f, static_cast<float>(i / 8)});
            object->GetTransform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
            auto* drawn = object->AddComponent<Engine::MeshRenderer>();
            drawn->SetSharedMesh(mesh);
            drawn->SetSharedMaterial(material);
        }
        for (int i = 0; i < 10; ++i) {
            renderer.Render(320, 180);
            glFinish();
        }
        for (auto _ : state) {
            renderer.Render(320, 180);
            glFinish();
        }
        state.counters["draws"] = renderer.Stats().drawCalls;
        state.counters["triangles"] = renderer.Stats().triangles;
    }
    Engine::Logger::SetConsoleEnabled(true);
}

BENCHMARK(RepeatedMesh)
    ->ArgNames({"instanced", "count"})
    ->ArgsProduct({{0, 1}, {1, 8, 32}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
