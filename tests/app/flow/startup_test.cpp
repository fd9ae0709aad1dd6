/*
 * Follows the application from the loading of "AppScene" to the running game, and through restart,
 * early disposal and social-kit activation. Tests step whole frames of half a second and read the
 * start-up machine's state id: 1 while the start scene loads, 3 while the two game scenes load, 4
 * once both are in. Load times set per scene force the arrival orders of interest. Two small
 * components help: one journals its own life-cycle hooks, the other runs an action from inside a
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/flow/dozeline.h"
#include "app/flow/main_context.h"
#include "config/app_config.h"
#include "engine/core/logger.h"
#include "engine/input/screen.h"
#include "engine/scene/object_handle.h"
#include "flow_fixture.h"
#include "model/warehouse_model.h"

namespace {

using Engine::SceneManager;

// Keeps the order and the repeats of the lines, so comparing the result with a list also catches a
// state entered twice or out of turn.
std::vector<std::string> Only(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept), [&](const std::string& line) {
        return std::find(wanted.begin(), wanted.end(), line) != wanted.end();
    });
    return kept;
}

// A game component: records its hooks and whether the presentation context was there for each.
class HookRecorder final : public Engine::Component,
                           public Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext> {
public:
    explicit HookRecorder(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Only the first call is noted, which keeps the journal the same length however many frames a
    // test runs.
    void Update() override {
        if (_updates++ == 0) {
            Note("Update");
        }
    }
    void LateUpdate() override {
        if (_lateUpdates++ == 0) {
            Note("LateUpdate");
        }
    }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "focus gained" : "focus lost"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The suffix appears when the context or its game model is missing. A journal of bare hook
    // names therefore proves that both were there at each hook, including OnDestroy.
    void Note(const std::string& hook) {
        const bool withModel = Context() != nullptr && Context()->GameModel() != nullptr;
        _journal.push_back(hook + (withModel ? "" : " (no context)"));
    }

    // Held by reference, so the vector must outlive the component, whose last note comes from
    // OnDestroy.
    std::vector<std::string>& _journal;
    int _updates = 0;
    int _lateUpdates = 0;
};

// Runs an action in its first Update: a player's tap, in the middle of a frame.
class ActOnce final : public Engine::Component {
public:
    explicit ActOnce(std::function<void()> action) : _action(std::move(action)) {}

protected:
    void Update() override {
        if (_action) {
            // The action is moved to the stack and the member emptied before the call. It cannot
            // run a second time, and the running callable does not live in a component that the
            // action may bring down. The explicit nullptr is needed because a moved-from
            // std::function has no specified content.
            std::function<void()> action = std::move(_action);
            _action = nullptr;
            action();
        }
    }

private:
    std::function<void()> _action;
};

using StartupTest = FlowFixture;

TEST_F(StartupTest, ContextsAndTheFirstStateExistBeforeTheFirstFrame) {
    LoadAppScene();
    ASSERT_NE(Application(), nullptr);
    EXPECT_EQ(Host()->GetGameObject()->GetScene(), SceneManager::PersistentScene());
    // Inside the host's creation: the three contexts in their order, the start scene already asked for.
    EXPECT_EQ(StateId(), 1);
    ASSERT_NE(Presentation(), nullptr);
    // Addresses are compared: the presentation and main contexts must share the application's one
    // model, not hold equal copies.
    EXPECT_EQ(Presentation()->GameModel(), &Model());
    EXPECT_EQ(Application()->GetContext<KR7Application::Networking::MainContext>().GameModelContext(),
              &Model());
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::kNeverSleep);
    // No frame has run, so everything checked above was set up within the scene load itself.
    EXPECT_EQ(Engine::Time::FrameCount(), 0);
}

TEST_F(StartupTest, LoadsTheStartSceneThenBothGameScenesAndUnloadsTheStartScene) {
    StartGame();
    // State names and scene reports are mixed on purpose: a state that moved on before its scene
    // was ready would change the order.
    const std::vector<std::string> expected{
        "StateWaitingForInit", "StateLoadScenes", "StartScene ready",      "StateStartSceneLoaded",
        "Finished!",           "StateLoadInGame", "GameScene group ready", "StateGameSceneLoaded"};
    EXPECT_EQ(Only(log.Debugs(), expected), expected);
    // The machine's own lines are untagged.
    EXPECT_NE(std::find(log.Debugs().begin(), log.Debugs().end(), "StateLoadScenes"), log.Debugs().end());

    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "GameScene");
    EXPECT_TRUE(SceneManager::IsLoaded("StartScene"));  // its unload completes a frame later
    Frames(1);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"AppScene", "ManagementScene", "GameScene"}));
    EXPECT_EQ(StateId(), 4);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "GameScene");
    Frames(20);
    EXPECT_EQ(StateId(), 4);
    EXPECT_TRUE(log.Errors().empty());
}

// Frames each game scene takes to load, and the scene expected to be active afterwards, which is
// the one that arrives last.
struct LoadOrderCase {
    const char* name;
    int managementFrames;
    int gameFrames;
    const char* expectedActive;
};

class LoadOrderTest : public FlowFixture, public ::testing::WithParamInterface<LoadOrderCase> {};

TEST_P(LoadOrderTest, AdvancesOnlyWhenBothGameScenesReportedAndTheSecondBecomesActive) {
    const LoadOrderCase& c = GetParam();
    // Set before anything loads, so the chosen times are in place when the start-up machine asks
    // for the scenes.
    SceneManager::SetLoadFrames("ManagementScene", c.managementFrames);
    SceneManager::SetLoadFrames("GameScene", c.gameFrames);
    LoadAppScene();
    Frames(2);  // the start scene is in and both game-scene loads are under way
    ASSERT_EQ(StateId(), 3);
    bool sawOneOfTwo = false;
    for (int i = 0; i < 10 && StateId() != 4; ++i) {
        Frames(1);
        // Unequal flags mean exactly one of the two scenes is in. With load times of 1 and 3
        // frames there is a gap in which the machine must still wait in state 3.
        const bool one = SceneManager::IsLoaded("ManagementScene") != SceneManager::IsLoaded("GameScene");
        if (one) {
            sawOneOfTwo = true;
            EXPECT_EQ(StateId(), 3) << "advanced after one game scene";
        }
    }
    // Without this the loop could pass having never met the half-loaded moment it is meant to
    // examine.
    EXPECT_TRUE(sawOneOfTwo);
    ASSERT_EQ(StateId(), 4);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), c.expectedActive);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, LoadOrderTest,
                         ::testing::Values(LoadOrderCase{"GameSceneLast", 1, 3, "GameScene"},
                                           LoadOrderCase{"ManagementSceneLast", 3, 1, "ManagementScene"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, AnotherSceneLoadingFirstDoesNotAdvanceTheMachine) {
    SceneManager::RegisterScene("Elsewhere", [](Engine::Scene&) {});
    // Three frames hold the start scene back, so "Elsewhere" is in after the first frame while the
    // machine still waits in state 1. After two more frames the start scene arrives and the
    // machine goes on to 3.
    SceneManager::SetLoadFrames("StartScene", 3);
    LoadAppScene();
    SceneManager::LoadSceneAsync("Elsewhere", Engine::LoadSceneMode::Additive);
    Frames(1);
    ASSERT_TRUE(SceneManager::IsLoaded("Elsewhere"));
    EXPECT_EQ(StateId(), 1);
    Frames(2);
    EXPECT_EQ(StateId(), 3);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "StartScene");
}

TEST_F(StartupTest, TheStartGraphicsGoOneSecondAfterStartUp) {
    LoadAppScene();
    Engine::Scene* appScene = SceneManager::GetSceneByName("AppScene");
    ASSERT_NE(appScene, nullptr);
    // A handle rather than a pointer, because it is asked whether the object is alive after the
    // object may have been destroyed.
    Engine::ObjectHandle<Engine::GameObject> graphics;
    for (Engine::GameObject* root : appScene->GetRootGameObjects()) {
        // Only direct children of the root objects are searched, so the graphics object has to sit
        // exactly one level down.
        for (int i = 0; i < root->GetTransform()->ChildCount(); ++i) {
            Engine::GameObject* child = root->GetTransform()->GetChild(i)->GetGameObject();
            if (child->Name() == Content::GameScenes::kGraphicsRootName) {
                graphics = child;
            }
        }
    }
    ASSERT_TRUE(graphics.IsAlive());
    Frames(1);  // 0.5 s
    EXPECT_TRUE(graphics.IsAlive());
    Frames(1);  // 1.0 s
    EXPECT_FALSE(graphics.IsAlive());
}

TEST_F(StartupTest, AGameComponentSeesTheContextThroughItsWholeLife) {
    StartGame();
    std::vector<std::string> journal;
    Engine::GameObject* object = Engine::GameObject::Create("Recorder");  // into the active game scene
    object->AddComponent<HookRecorder>(journal);
    // The second frame shows that Start does not repeat; further updates are left out of the
    // journal by the recorder.
    Frames(2);
    driver->SendApplicationFocus(false);
    driver->SendApplicationFocus(true);
    Engine::Object::Destroy(object);
    // Destruction is completed by running a frame, after which the last two hooks are in the
    // journal.
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                                 "focus lost", "focus gained", "OnDisable", "OnDestroy"}));
}

TEST_F(StartupTest, StackTracesOfPlainMessagesFollowTheEnvironmentsLogging) {
    // Full is a value neither branch below can expect, so a match proves that start-up set the
    // mode.
    Engine::Logger::SetStackTraceMode(Engine::LogType::Log, Engine::StackTraceMode::Full);
    LoadAppScene();
    const auto logging = Application()->AppConfig().GetCurrentEnv().Logging;
    // A logging level of 3 or more gives ScriptOnly; 2 or less gives None.
    const Engine::StackTraceMode expected =
        static_cast<int>(logging) > 2 ? Engine::StackTraceMode::ScriptOnly : Engine::StackTraceMode::None;
    EXPECT_EQ(Engine::Logger::GetStackTraceMode(Engine::LogType::Log), expected);
    // The mode is set through a static call and outlasts the fixture, so it is put back for later
    // tests.
    Engine::Logger::SetStackTraceMode(Engine::LogType::Log, Engine::StackTraceMode::None);
}

TEST_F(StartupTest, RestartBuildsANewApplicationWhoseContextsTakeTheSlots) {
    StartGame();
    ApplicationNamespace::Dozeline* first = Application();
    Model().WarehouseModel().SetCurrentDistance(3.25);
    // Cleared so that the "restored" line looked for at the end can only come from the second
    // start.
    log.Clear();
    // The restart is called from an Update, in the middle of a frame, because the old host must
    // survive until that frame ends. The captured pointer is used just this once, while its
    // application still exists.
    Engine::GameObject::Create("RestartButton")->AddComponent<ActOnce>([first] { first->Restart(); });
    Frames(1);  // the tap: "GameRestarter" replaces every scene, the host goes at the end of the frame
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"GameRestarter"});
    EXPECT_EQ(HostCount(), 0);
    EXPECT_EQ(Presentation(), nullptr);
    Frames(1);  // one frame later: "AppScene" again, with a fresh application
    ASSERT_EQ(HostCount(), 1);
    ASSERT_NE(Application(), nullptr);
    // The slot must hold the new application's context, not merely be filled again.
    EXPECT_EQ(Presentation(), &Application()->GetContext<Game::Presentation::PresentationContext>());
    RunUntilStarted();
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "GameScene");
    // The game scene saved as it went, so the new run carries on from where the old one was.
    // (A few seconds of running later: a new game would be back at 0.)
    EXPECT_GT(Model().WarehouseModel().CurrentDistance(), 3.25);
    // The upper bound allows the short run since the restart and rules out a distance that was
    // counted twice.
    EXPECT_LT(Model().WarehouseModel().CurrentDistance(), 3.5);
    const std::vector<std::string> debugs = log.Debugs();
    EXPECT_NE(std::find(debugs.begin(), debugs.end(), "WarehouseData restored!"), debugs.end());
}

TEST_F(StartupTest, TheSocialKitHearsOfEachActivation) {
    StartGame();
    EXPECT_EQ(socialKit.Calls, (std::vector<std::string>{"Init", "ActivateApp"}));
    // Going into pause adds no call; only the return from it counts as an activation.
    driver->SendApplicationPause(true);
    driver->SendApplicationPause(false);
    EXPECT_EQ(socialKit.Calls, (std::vector<std::string>{"Init", "ActivateApp", "ActivateApp"}));
}

TEST_F(StartupTest, AFailedSocialKitInitialisationIsLogged) {
    // Has to be set before the start, since the recording kit reads it in Init and then calls back
    // either way. A failed Init must not be followed by ActivateApp.
    socialKit.InitSucceeds = false;
    StartGame();
    EXPECT_EQ(socialKit.Calls, std::vector<std::string>{"Init"});
    const std::vector<std::string> debugs = log.Debugs();
    EXPECT_NE(std::find(debugs.begin(), debugs.end(), "Failed to Initialize the Facebook SDK"), debugs.end());
}

TEST_F(StartupTest, DisposingDuringStartUpStopsTheMachineListening) {
    SceneManager::SetLoadFrames("StartScene", 3);
    LoadAppScene();
    // The host goes while the start scene still has three frames to load, so its arrival finds no
    // application.
    Engine::Object::Destroy(Host()->GetGameObject());
    Frames(5);  // the start scene arrives after the application is gone
    // The load itself is not cancelled. What must be missing is the reaction to it: no ready line,
    // no game scene and no exception.
    EXPECT_TRUE(SceneManager::IsLoaded("StartScene"));
    EXPECT_FALSE(SceneManager::IsLoaded("GameScene"));
    const std::vector<std::string> debugs = log.Debugs();
    EXPECT_EQ(std::find(debugs.begin(), debugs.end(), "StartScene ready"), debugs.end());
    EXPECT_TRUE(log.Of(Engine::LogType::Exception).empty());
}

}  // namespace
