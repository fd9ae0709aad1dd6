#include "program/commands/game_bench.h"

#include <memory>

#include "app/presentation/presentation_context.h"
#include "content/assets/generated_assets.h"
#include "framework/context_behavior.h"
#include "program/commands/scratch_data.h"
#include "program/run/game_session.h"
#include "program/run/headless_options.h"
#include "ui/popups/popup_manager.h"

namespace Game::Commands {
namespace {

// The step the benchmark's frames take, as in --bench-scene: every run does the same work.
constexpr double kStep = 1.0 / 60.0;
// Frames the game scene runs before it is measured: its components start and its display opens what a
// new game opens.
constexpr int kFramesToSettle = 3;

}  // namespace

int RunGameBench(const Engine::BenchOptions& options, std::ostream& out, std::ostream& err) {
    const ScratchData scratch("bench");
    Run::HeadlessOptions game;
    game.DataDir = scratch.Path().string();
    // Noon in the world's day at this time: the brightest look.
    game.Clock = Engine::DateTime(2026, 1, 1, 0, 30, 0);
    game.FrameDt = kStep;
    // The same world every run: the ground pieces and the smoke draw from the seeded source.
    game.Seed = 1;
    const PersistentPathScope pathScope;
    // Made while the window opens, as the game does.
    const Content::GeneratedAssets::Preparing preparing;

    // Made once the window's GL context exists and let go while it still does: the game's scenes free
    // their meshes and textures in it.
    std::unique_ptr<Run::GameSession> session;
    // Frames since the game scene became the active one, and since a popup was last seen open.
    int framesInGame = 0;
    int framesWithoutPopup = 0;
    Engine::BenchLoop loop;
    loop.start = [&]() -> Engine::FrameDriver* {
        session = std::make_unique<Run::GameSession>(game);
        if (!session->Start(err)) {
            return nullptr;
        }
        return &session->Driver();
    };
    loop.frame = [&session] { session->RunFrame(kStep); };
    loop.ready = [&session, &framesInGame, &framesWithoutPopup] {
        if (!session->InGame()) {
            return false;
        }
        ++framesInGame;
        // A new game opens its tutorial over a hidden world as its display starts; closed, as the player
        // closes it, the world shows again from the next frame.
        auto* context = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
        if (context != nullptr && context->PopupManager().IsAnyVisibleInstance()) {
            context->PopupManager().CloseAll();
            framesWithoutPopup = 0;
            return false;
        }
        ++framesWithoutPopup;
        // The game scene's components have had their first frames, and a frame was drawn since the
        // last popup closed.
        return framesInGame > kFramesToSettle && framesWithoutPopup > 1;
    };
    loop.stop = [&session] { session.reset(); };
    return Engine::RunBenchLoop(options, "Dozeline - game benchmark", loop, out, err);
}

}  // namespace Game::Commands
