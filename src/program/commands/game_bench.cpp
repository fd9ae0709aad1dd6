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

}  // namespace

GameBenchStartUp::Step GameBenchStartUp::AfterFrame(bool inGame, bool popupVisible) {
    if (!inGame) {
        return Step::Wait;
    }
    ++_framesInGame;
    if (popupVisible) {
        return Step::ClosePopups;
    }
    // A popup hides itself in the frame's updates, before the frame is drawn: the frame just drawn is
    // the first without it.
    return _framesInGame > kFramesToSettle ? Step::Done : Step::Wait;
}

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
    GameBenchStartUp startUp;
    Engine::BenchLoop loop;
    loop.start = [&]() -> Engine::FrameDriver* {
        session = std::make_unique<Run::GameSession>(game);
        if (!session->Start(err)) {
            return nullptr;
        }
        return &session->Driver();
    };
    loop.frame = [&session] { session->RunFrame(kStep); };
    loop.ready = [&session, &startUp] {
        // A new game opens its tutorial over a hidden world as its display starts; closed, as the player
        // closes it, the world shows again behind it, and the tutorial is gone once its close animation
        // has played.
        // The popups are the game scene's: asked for only once it is the active one.
        const bool inGame = session->InGame();
        auto* context = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
        const bool popupVisible = inGame && context != nullptr && context->PopupManager().IsAnyVisibleInstance();
        switch (startUp.AfterFrame(inGame, popupVisible)) {
            case GameBenchStartUp::Step::ClosePopups:
                context->PopupManager().CloseAll();
                return false;
            case GameBenchStartUp::Step::Done:
                return true;
            case GameBenchStartUp::Step::Wait:
                break;
        }
        return false;
    };
    loop.stop = [&session] { session.reset(); };
    return Engine::RunBenchLoop(options, "Dozeline - game benchmark", loop, out, err);
}

}  // namespace Game::Commands
