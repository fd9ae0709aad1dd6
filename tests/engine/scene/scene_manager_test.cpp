/*
 * Checks how scenes are registered, loaded, unloaded and reported. A scene is a name with a
 * builder function; loading it runs the builder, and the objects made there belong to that scene.
 * A synchronous load takes effect at once between frames, or at the end of the frame when asked
 * for during one, while an asynchronous load counts down frames and also waits for pending loading
 * work. The tests read two records: the journal for the order of object callbacks, and the
 * fixture's list of load reports.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/scene/object_handle.h"
#include "engine/scene/template.h"
#include "engine_fixture.h"
#include "support/captured_log.h"

using Engine::GameObject;
using Engine::LoadSceneMode;
using Engine::Object;
using Engine::ObjectHandle;
using Engine::Scene;
using Engine::SceneManager;

namespace {

class SceneManagerTest : public EngineTest {
protected:
    // A scene holding one root object of its own name with a recorder of the same name.
    void RegisterRecorded(const std::string& name) {
        // The builder runs later, when the scene is loaded, so it holds its own copy of the name;
        // the argument is often a temporary that is gone by then.
        SceneManager::RegisterScene(name,
                                    [this, name](Scene&) { AddRecorder(GameObject::Create(name), name); });
    }

    // Every SceneLoaded report as "name:mode".
    void ListenForLoads() {
        // The token is not kept, so this listener stays subscribed for the rest of the test.
        SceneManager::SubscribeSceneLoaded([this](Scene& scene, LoadSceneMode mode) {
            loads.push_back(scene.Name() + (mode == LoadSceneMode::Single ? ":single" : ":additive"));
        });
    }

    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        // Scenes come in the order their loads took effect. The persistent scene is not among
        // them, even when it holds objects.
        for (Scene* scene : SceneManager::LoadedScenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }

    std::vector<std::string> loads;
};

TEST_F(SceneManagerTest, FreshRuntimeHoldsOneActiveEmptyScene) {
    EXPECT_EQ(LoadedNames(), (Lines{"Untitled"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Untitled");
    // An object created without a parent goes to the active scene.
    GameObject* object = GameObject::Create("loose");
    EXPECT_EQ(object->GetScene(), SceneManager::GetActiveScene());
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverythingButKeptObjects) {
    RegisterRecorded("AppScene");
    RegisterRecorded("GameRestarter");
    ListenForLoads();
    SceneManager::LoadScene("AppScene");
    EXPECT_EQ(journal.Take(), (Lines{"AppScene.Awake", "AppScene.OnEnable"}))
        << "applied at once between frames";

    GameObject* host = GameObject::Create("host");
    AddRecorder(host, "host");
    // Moves the host to the persistent scene, which a single load leaves alone. The graphics
    // object made next stays in AppScene and goes with it.
    Object::DontDestroyOnLoad(host);
    GameObject* graphics = GameObject::Create("graphics");
    // The raw pointer dangles once the scene is gone, so the handle is what can still be asked
    // whether the object lives.
    ObjectHandle<GameObject> graphicsHandle(graphics);
    journal.Take();

    SceneManager::LoadScene("GameRestarter", LoadSceneMode::Single);
    // The old scene is torn down completely before the new scene's builder runs. The graphics
    // object has no recorder and so leaves no line.
    EXPECT_EQ(journal.Take(), (Lines{"AppScene.OnDisable", "AppScene.OnDestroy", "GameRestarter.Awake",
                                     "GameRestarter.OnEnable"}));
    EXPECT_EQ(LoadedNames(), (Lines{"GameRestarter"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "GameRestarter");
    EXPECT_FALSE(graphicsHandle.IsAlive());
    EXPECT_EQ(host->GetScene(), SceneManager::PersistentScene());
    EXPECT_EQ(loads, (Lines{"AppScene:single", "GameRestarter:single"}));
    Frame();
    // Each phase runs for both objects before the next begins. The host was made before the load
    // but had not yet seen a frame, so its Start falls here as well.
    EXPECT_EQ(journal.Take(), (Lines{"host.Start", "GameRestarter.Start", "host.Update",
                                     "GameRestarter.Update", "host.LateUpdate", "GameRestarter.LateUpdate"}));
}

TEST_F(SceneManagerTest, KeepingAChildObjectIsRefused) {
    CapturedLog log;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    // Only root objects can be kept. A child stays in its parent's scene, and the call does
    // nothing but log a warning.
    Object::DontDestroyOnLoad(child);
    EXPECT_NE(child->GetScene(), SceneManager::PersistentScene());
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(SceneManagerTest, SingleLoadAskedForDuringAFrameWaitsForItsEnd) {
    RegisterRecorded("AppScene");
    Recorder* caller = AddRecorder(GameObject::Create("caller"), "caller");
    // Gets the caller's Start out of the way, so the next frame shows only its updates and the
    // load.
    Frame();
    journal.Take();

    caller->onUpdate = [] { SceneManager::LoadScene("AppScene"); };
    Frame();
    // The caller still gets its LateUpdate. Replacing the scene inside Update would have destroyed
    // the object whose callback was running.
    EXPECT_EQ(journal.Take(), (Lines{"caller.Update", "caller.LateUpdate", "caller.OnDisable",
                                     "caller.OnDestroy", "AppScene.Awake", "AppScene.OnEnable"}));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"AppScene.Start", "AppScene.Update", "AppScene.LateUpdate"}));
}

TEST_F(SceneManagerTest, AdditiveAsyncLoadReportsOnALaterFrame) {
    RegisterRecorded("StartScene");
    ListenForLoads();
    auto operation = SceneManager::LoadSceneAsync("StartScene", LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->IsDone());
    // Nothing happens inside the call itself, so the caller can store the operation before
    // anything is reported.
    EXPECT_FALSE(SceneManager::IsLoaded("StartScene"));

    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(loads, (Lines{"StartScene:additive"}));
    EXPECT_EQ(LoadedNames(), (Lines{"Untitled", "StartScene"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Untitled") << "an added scene does not become active";
    // Untitled is still active at this point, so placing the object by the active scene alone
    // would have put it there.
    EXPECT_EQ(GameObject::FindWithTag("Untagged")->GetScene()->Name(), "StartScene")
        << "the builder's objects belong to the scene being built";
    // The scene is built after the frame's component callbacks, so its objects wait for the next
    // frame to get Start.
    EXPECT_EQ(journal.Take(), (Lines{"StartScene.Awake", "StartScene.OnEnable"}));
    Frame();
    EXPECT_EQ(journal.Take().front(), "StartScene.Start");
}

TEST_F(SceneManagerTest, AsyncLoadsWaitForTheLoadingWorkAndOnlyAsyncLoadsDo) {
    CapturedLog log;
    RegisterRecorded("GameScene");
    RegisterRecorded("Other");
    ListenForLoads();
    int steps = 0, otherSteps = 0;
    // Three frames of work; a second piece fails at once, which must not hold anything back.
    SceneManager::AddLoadingWork([&] { return ++steps == 3; });
    SceneManager::AddLoadingWork([]() -> bool { throw std::runtime_error("no disk"); });
    EXPECT_TRUE(SceneManager::HasLoadingWork());
    auto operation = SceneManager::LoadSceneAsync("GameScene", LoadSceneMode::Additive);

    // First frame: the failing piece throws and is dropped, and the counter reaches 1 of 3. The
    // load needs just one frame of its own, so only the counter holds it back.
    Frame();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(operation->IsDone()) << "due, but the work is not done";
    // A synchronous load never waits.
    SceneManager::LoadScene("Other", LoadSceneMode::Additive);
    EXPECT_EQ(loads, (Lines{"Other:additive"}));
    // Work added by a step steps from the next frame on and holds the load as long as it runs.
    SceneManager::AddLoadingWork([&] {
        ++otherSteps;
        return steps >= 3;
    });
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(otherSteps, 1);
    EXPECT_FALSE(operation->IsDone());

    // The counter was added first and is stepped first, so steps is already 3 when the later piece
    // reads it. Both finish in this frame and release the load.
    Frame();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(operation->IsDone()) << "applied in the frame the last work finished";
    EXPECT_FALSE(SceneManager::HasLoadingWork());
    EXPECT_EQ(loads, (Lines{"Other:additive", "GameScene:additive"}));
    Frame();
    EXPECT_EQ(steps, 3) << "finished work is not stepped again";
    const auto failures = log.Of(Engine::LogType::Exception);
    // Four frames have passed with a single log entry, so a failing piece is removed at its first
    // exception and not tried again.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "A loading step failed: no disk");
}

TEST_F(SceneManagerTest, AsyncLoadsReportInTheOrderTheyFinish) {
    const struct {
        int managementFrames;
        int gameFrames;
        Lines order;
    } cases[] = {
        {1, 1, {"ManagementScene:additive", "GameScene:additive"}},
        {2, 1, {"GameScene:additive", "ManagementScene:additive"}},
        {1, 3, {"ManagementScene:additive", "GameScene:additive"}},
    };
    // Registered once; each case retunes the frames, loads both, and unloads them again.
    RegisterRecorded("ManagementScene");
    RegisterRecorded("GameScene");
    ListenForLoads();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.managementFrames << "/" << c.gameFrames);
        // The listener outlives the cases, so reports from the previous case have to be cleared.
        loads.clear();
        SceneManager::SetLoadFrames("ManagementScene", c.managementFrames);
        SceneManager::SetLoadFrames("GameScene", c.gameFrames);
        SceneManager::LoadSceneAsync("ManagementScene", LoadSceneMode::Additive);
        SceneManager::LoadSceneAsync("GameScene", LoadSceneMode::Additive);
        Frames(3);
        EXPECT_EQ(loads, c.order);
        for (const char* name : {"ManagementScene", "GameScene"}) {
            SceneManager::UnloadSceneAsync(name);
        }
        // Unloads take effect only when a frame ends; without this one the next case would ask for
        // scenes that are still loaded.
        Frame();
    }
}

TEST_F(SceneManagerTest, HandlerMayUnsubscribeItselfWhileBeingCalled) {
    RegisterRecorded("A");
    RegisterRecorded("B");
    int onceCalls = 0;
    // Declared before subscribing because the handler captures it by reference. The handler reads
    // it only when called, and by then the assignment has happened.
    int token = 0;
    token = SceneManager::SubscribeSceneLoaded([&](Scene&, LoadSceneMode) {
        ++onceCalls;
        SceneManager::UnsubscribeSceneLoaded(token);
    });
    // Subscribed after the handler that removes itself. If that removal disturbed the round of
    // calls in progress, this listener could miss the report for A.
    ListenForLoads();
    SceneManager::LoadSceneAsync("A", LoadSceneMode::Additive);
    Frame();
    SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(loads, (Lines{"A:additive", "B:additive"}));
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneOnALaterFrame) {
    RegisterRecorded("StartScene");
    SceneManager::LoadSceneAsync("StartScene", LoadSceneMode::Additive);
    Frame();
    // Makes the scene about to be unloaded the active one, so that the role has to pass to
    // another.
    ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("StartScene")));
    journal.Take();

    int completions = 0;
    auto operation = SceneManager::UnloadSceneAsync("StartScene", [&] { ++completions; });
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(SceneManager::IsLoaded("StartScene")) << "still loaded until a later frame ends";
    EXPECT_EQ(completions, 0);

    Frame();
    // The scene lives through one complete frame after the request, Start included, and is
    // destroyed only after LateUpdate.
    EXPECT_EQ(journal.Take(), (Lines{"StartScene.Start", "StartScene.Update", "StartScene.LateUpdate",
                                     "StartScene.OnDisable", "StartScene.OnDestroy"}));
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(SceneManager::IsLoaded("StartScene"));
    // Untitled is the only scene left to take over.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Untitled") << "the active role moves on";
}

TEST_F(SceneManagerTest, UnloadRefusesUnknownAndLastScenes) {
    CapturedLog log;
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
    // Unloading the only loaded scene would leave no active scene for new objects, so it is
    // refused in the same way as an unknown name: null and a warning.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Untitled"), nullptr);
    EXPECT_EQ(log.Warnings().size(), 2u);
    Frame();
    EXPECT_TRUE(SceneManager::IsLoaded("Untitled"));
}

TEST_F(SceneManagerTest, ActiveSceneReceivesNewRootObjects) {
    RegisterRecorded("GameScene");
    SceneManager::LoadSceneAsync("GameScene", LoadSceneMode::Additive);
    Frame();
    Scene* game = SceneManager::GetSceneByName("GameScene");
    ASSERT_TRUE(SceneManager::SetActiveScene(game));
    EXPECT_EQ(GameObject::Create("late")->GetScene(), game);

    CapturedLog log;
    // Neither null nor the persistent scene may become active. Otherwise new root objects would
    // have no scene, or would silently survive single loads. A refusal leaves the previous choice
    // in place.
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::PersistentScene()));
    EXPECT_EQ(SceneManager::GetActiveScene(), game);
}

TEST_F(SceneManagerTest, UnregisteredScenesAreLoggedAndIgnored) {
    CapturedLog log;
    // The name is looked up before anything is torn down, so a failed single load leaves Untitled
    // in place.
    SceneManager::LoadScene("Missing");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(LoadedNames(), (Lines{"Untitled"}));
    EXPECT_THROW(SceneManager::RegisterScene("", [](Scene&) {}), std::invalid_argument);
    RegisterRecorded("Twice");
    // A second registration under a taken name throws.
    EXPECT_THROW(RegisterRecorded("Twice"), std::invalid_argument);
    // A load has to take at least one frame, so 0 is rejected.
    EXPECT_THROW(SceneManager::SetLoadFrames("Twice", 0), std::invalid_argument);
}

// The start-up shape the game relies on: a kept host made by the first scene, a start scene, two game
// scenes loaded together whichever finishes first, the last of them active, the start scene gone.
TEST_F(SceneManagerTest, StartUpFlowKeepsTheHostAndEndsInTheGameScenes) {
    struct Host : Engine::Component {
        // Awake moves the object as soon as it is created. This works only because the template is
        // instantiated without a parent, since a child would be refused.
        void Awake() override { Object::DontDestroyOnLoad(GetGameObject()); }
    };
    Engine::Template hostTemplate("Host", [](Engine::Transform* parent) {
        GameObject* host = GameObject::Create("Host", parent);
        host->AddComponent<Host>();
        return host;
    });
    SceneManager::RegisterScene("AppScene", [&](Scene&) { Object::Instantiate(hostTemplate, nullptr); });
    RegisterRecorded("StartScene");
    RegisterRecorded("ManagementScene");
    RegisterRecorded("GameScene");
    SceneManager::SetLoadFrames("ManagementScene", 3);

    std::string activeAfterGroup;
    int gameReports = 0;
    int gameToken = 0;
    // Subscribed before any load is requested, so StartScene's report cannot be missed. The token
    // is captured by reference and read only once the handler is called.
    int startToken = SceneManager::SubscribeSceneLoaded([&](Scene& scene, LoadSceneMode) {
        if (scene.Name() != "StartScene") {
            return;
        }
        // Dropped at once, so the two game scenes cannot be requested a second time.
        SceneManager::UnsubscribeSceneLoaded(startToken);
        SceneManager::SetActiveScene(&scene);
        SceneManager::LoadSceneAsync("ManagementScene", LoadSceneMode::Additive);
        SceneManager::LoadSceneAsync("GameScene", LoadSceneMode::Additive);
        // Subscribed from inside a report, so it checks names and does not count a scene outside
        // the pair.
        gameToken = SceneManager::SubscribeSceneLoaded([&](Scene& loaded, LoadSceneMode) {
            if (loaded.Name() != "ManagementScene" && loaded.Name() != "GameScene") {
                return;
            }
            // The first of the pair only raises the count. The second report means both are
            // loaded, whichever came first.
            if (++gameReports < 2) {
                return;
            }
            SceneManager::UnsubscribeSceneLoaded(gameToken);
            SceneManager::SetActiveScene(&loaded);
            activeAfterGroup = loaded.Name();
            // Requested only after another scene has become active, so the active role does not
            // have to be handed on by the unload.
            SceneManager::UnloadSceneAsync("StartScene");
        });
    });

    SceneManager::LoadScene("AppScene");
    SceneManager::LoadSceneAsync("StartScene", LoadSceneMode::Additive);
    // AppScene loads synchronously between frames, so its builder has already run and the host is
    // already in the persistent scene.
    ASSERT_EQ(SceneManager::PersistentScene()->RootCount(), 1);
    // One frame loads StartScene, up to three more bring in ManagementScene, and one more unloads
    // StartScene. That makes five at most, so six leave room.
    Frames(6);

    // GameScene keeps the one-frame load while ManagementScene was set to three, so
    // ManagementScene reports second and becomes active.
    EXPECT_EQ(activeAfterGroup, "ManagementScene") << "the slower load completes the group";
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "ManagementScene");
    EXPECT_EQ(LoadedNames(), (Lines{"AppScene", "GameScene", "ManagementScene"}))
        << "in the order they finished";
    // The host was built by AppScene and has come through every later load and the unload.
    EXPECT_EQ(SceneManager::PersistentScene()->GetRoot(0)->Name(), "Host");
}

}  // namespace
