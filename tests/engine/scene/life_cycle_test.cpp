/*
 * Checks when the engine calls component hooks and in what order, by comparing the journal written
 * by Recorder components with the expected lines. Tests change objects between frames or from
 * inside a hook, run frames through the fixture and then call Take, which also empties the
 * journal, so each comparison covers only what happened since the last one. Outside a template
 * build, waking, enabling and disabling deliver their hooks within the call that causes them,
 * while Start waits for a frame and destruction for a frame's end. The remaining tests cover
 * templates, failing hooks, application events and searches by type or tag.
 */
#include "engine/scene/life_cycle.h"

#include <gtest/gtest.h>

#include "engine/scene/object_handle.h"
#include "engine/scene/template.h"
#include "engine_fixture.h"
#include "support/captured_log.h"

using Engine::GameObject;
using Engine::Object;
using Engine::ObjectHandle;

namespace {

using LifeCycleTest = EngineTest;

TEST_F(LifeCycleTest, ActiveObjectWakesInsideAddComponentAndStartsAtTheFirstFrame) {
    GameObject* object = GameObject::Create("a");
    AddRecorder(object, "a");
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable"}));

    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifeCycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    // On an inactive object AddComponent runs no hook, and the frame below passes the component
    // over; Awake stays owed until SetActive(true).
    AddRecorder(object, "a");
    Frame();
    EXPECT_TRUE(journal.Take().empty());

    object->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnDisable", "a.OnEnable"})) << "Awake and Start run once only";
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifeCycleTest, ComponentMadeDuringAFrameStartsAtTheNextFrame) {
    GameObject* object = GameObject::Create("a");
    Recorder* a = AddRecorder(object, "a");
    Frame();
    journal.Take();

    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        AddRecorder(GameObject::Create("b"), "b");
    };
    Frame();
    // The new component wakes inside a's Update but joins none of this frame's remaining phases,
    // not even LateUpdate.
    EXPECT_EQ(journal.Take(), (Lines{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    Frame();
    // Starts form a phase of their own ahead of the updates, so b.Start comes before a.Update
    // although a is the older one.
    EXPECT_EQ(journal.Take(), (Lines{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifeCycleTest, DisablingStopsFrameCallsAndDelaysStartUntilEnabled) {
    GameObject* object = GameObject::Create("a");
    Recorder* a = AddRecorder(object, "a");
    a->SetEnabled(false);
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(a->IsActiveAndEnabled());

    Frames(2);
    EXPECT_TRUE(journal.Take().empty()) << "no Start while disabled";

    a->SetEnabled(true);
    // Enabling what is already enabled changes nothing, hence a single OnEnable.
    a->SetEnabled(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnEnable"}));
    Frame();
    // Start was still owed from before the component was disabled, and is paid in the first frame
    // it is enabled for.
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifeCycleTest, DeactivatingAParentDisablesItsChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    GameObject* resting = GameObject::Create("resting", parent->GetTransform());
    // With its own flag off, this object's recorder does not wake when added and writes no line in
    // the whole test, not even when the parent comes back.
    resting->SetActive(false);
    AddRecorder(parent, "parent");
    AddRecorder(child, "child");
    AddRecorder(resting, "resting");
    Frame();
    journal.Take();

    parent->SetActive(false);
    EXPECT_EQ(journal.Take(), (Lines{"parent.OnDisable", "child.OnDisable"}));
    // The child's own flag is untouched; being active in the hierarchy also needs every ancestor
    // active. That is how it comes back by itself when the parent does.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(journal.Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"parent.OnEnable", "child.OnEnable"})) << "an own inactive flag stays";
    EXPECT_FALSE(resting->ActiveInHierarchy());
}

TEST_F(LifeCycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    Recorder* a = AddRecorder(parent, "parent");
    AddRecorder(child, "child");
    // Handles can be asked after the frame whether their object still exists; the plain pointers
    // would then point at destroyed objects.
    ObjectHandle<GameObject> parentHandle(parent);
    ObjectHandle<GameObject> childHandle(child);
    Frame();
    journal.Take();

    a->onUpdate = [&] { Object::Destroy(parent); };
    Frame();
    // The request made in the parent's Update cuts nothing short: both objects finish the frame.
    // Then the parent gets its OnDisable and OnDestroy before the child gets its pair.
    EXPECT_EQ(journal.Take(),
              (Lines{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                     "parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(parentHandle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_EQ(runtime.Life().LiveCount(), 0u);
}

TEST_F(LifeCycleTest, DelayedDestroyCountsEngineTime) {
    // 0.1 s frames; the request is made before the first frame.
    const struct {
        double delay;
        // A delay of 0.25 passes two frames (0.2 s) and runs out in the third, so it gives 2; a
        // delay of 0.1 is already over at the end of the first frame, like 0.0. A negative delay
        // counts as none.
        int framesAlive;  // frames after which the object still exists
    } cases[] = {{0.0, 0}, {0.1, 0}, {0.25, 2}, {0.3, 2}, {1.0, 9}, {-1.0, 0}};
    for (const auto& c : cases) {
        // Engine time runs on from case to case, so each delay has to count from its own request
        // and not from the start of the engine.
        ObjectHandle<GameObject> handle(GameObject::Create("doomed"));
        Object::Destroy(handle.Get(), c.delay);
        int frames = 0;
        // The limit makes an object that is not destroyed fail the comparison instead of hanging
        // the test.
        while (handle.IsAlive() && frames < 100) {
            Frame();
            ++frames;
        }
        // The loop also counts the frame that destroys the object, hence the minus one.
        EXPECT_EQ(frames - 1, c.framesAlive) << "delay " << c.delay;
    }
}

TEST_F(LifeCycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("a");
    Recorder* first = AddRecorder(object, "first");
    AddRecorder(object, "second");
    journal.Take();

    Object::Destroy(first);
    Object::Destroy(first, 5.0);  // the earlier request wins
    // Two recorders give a count of 2, so the object's transform is not part of it.
    EXPECT_EQ(object->ComponentCount(), 2u) << "still there until the frame ends";
    Frame();
    // The doomed component lives its last frame in full, its first Start included, although the
    // request came before any frame.
    EXPECT_EQ(journal.Take(),
              (Lines{"first.Start", "second.Start", "first.Update", "second.Update", "first.LateUpdate",
                     "second.LateUpdate", "first.OnDisable", "first.OnDestroy"}));
    EXPECT_EQ(object->ComponentCount(), 1u);
    EXPECT_EQ(object->GetComponent<Recorder>()->Name(), "second");
}

TEST_F(LifeCycleTest, NeverWokenComponentGetsNoDestroyHook) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    AddRecorder(object, "a");
    // The recorder has had no Awake, so there is nothing for OnDisable or OnDestroy to pair with
    // and it goes silently.
    Object::Destroy(object);
    Frame();
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(LifeCycleTest, InstantiateWakesTheWholeHierarchyInsideTheCall) {
    Recorder* lidSeenFromRootAwake = nullptr;
    Engine::Template crate("Crate", [&](Engine::Transform* parent) {
        GameObject* root = GameObject::Create("Crate", parent);
        // The hook runs after the builder has returned, so root, a local of the builder, is
        // captured by value; the reference capture is for the test's own variable.
        AddRecorder(root, "root")->onAwake = [&, root] {
            lidSeenFromRootAwake =
                root->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Recorder>();
        };
        AddRecorder(GameObject::Create("Lid", root->GetTransform()), "lid");
        // Outside a template AddRecorder would already have written Awake and OnEnable for both
        // objects; during the build they are held back until the hierarchy is complete.
        EXPECT_TRUE(journal.Take().empty()) << "no hook while the template builds";
        return root;
    });
    GameObject* holder = GameObject::Create("holder");

    GameObject* made = Object::Instantiate(crate, holder->GetTransform());
    // Hooks go object by object, parent first: the root is both awake and enabled before the lid
    // wakes.
    EXPECT_EQ(journal.Take(), (Lines{"root.Awake", "root.OnEnable", "lid.Awake", "lid.OnEnable"}));
    EXPECT_EQ(made->GetTransform()->Parent(), holder->GetTransform());
    ASSERT_NE(lidSeenFromRootAwake, nullptr) << "the whole hierarchy exists when the first Awake runs";
    EXPECT_EQ(lidSeenFromRootAwake->Name(), "lid");
    Frame();
    EXPECT_EQ(journal.Take().front(), "root.Start");
}

TEST_F(LifeCycleTest, InstantiateRejectsEmptyAndMisplacingTemplates) {
    EXPECT_THROW(Object::Instantiate(Engine::Template(), nullptr), std::invalid_argument);
    GameObject* holder = GameObject::Create("holder");
    // This builder ignores the parent it is given and leaves its object at the top level, which
    // Instantiate reports as a logic error.
    Engine::Template stray("Stray", [](Engine::Transform*) { return GameObject::Create("stray"); });
    EXPECT_THROW(Object::Instantiate(stray, holder->GetTransform()), std::logic_error);
}

TEST_F(LifeCycleTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    CapturedLog log;
    Recorder* failing = AddRecorder(GameObject::Create("failing"), "failing");
    AddRecorder(GameObject::Create("other"), "other");
    failing->onUpdate = [] { throw std::runtime_error("boom"); };
    Frame();
    const Lines lines = journal.Take();
    // This object was made after the failing one, so its Update shows that the exception ended
    // only the one hook and not the phase.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "other.Update"), lines.end());
    const auto exceptions = log.Of(Engine::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0], "Update of 'failing' failed: boom");
}

TEST_F(LifeCycleTest, FocusAndPauseReachActiveAndEnabledComponents) {
    AddRecorder(GameObject::Create("on"), "on");
    AddRecorder(GameObject::Create("off"), "off")->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden");
    AddRecorder(hidden, "hidden");
    hidden->SetActive(false);
    journal.Take();

    // Both events are delivered within the call, with no frame run. One recorder is left out by
    // its own flag, the other by its object's.
    driver.SendApplicationFocus(false);
    driver.SendApplicationPause(true);
    EXPECT_EQ(journal.Take(), (Lines{"on.Focus(false)", "on.Pause(true)"}));
}

TEST_F(LifeCycleTest, QueriesSearchDepthFirstSelfFirst) {
    struct Marker : Engine::Component {};
    // Derives from Marker, so a search for Marker must find it too, while a search for
    // SpecialMarker must pass over plain ones.
    struct SpecialMarker : Marker {};

    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->GetTransform());
    GameObject* a1 = GameObject::Create("a1", a->GetTransform());
    GameObject* b = GameObject::Create("b", root->GetTransform());
    // Added in another order than the tree's, so the results below show that the search follows
    // the hierarchy (root, a1, b) and not the order of adding.
    Marker* onA1 = a1->AddComponent<Marker>();
    Marker* onB = b->AddComponent<SpecialMarker>();
    Marker* onRoot = root->AddComponent<Marker>();
    // This hides a1 as well, so its marker turns up in the searches downwards only when inactive
    // objects are asked for with true.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onRoot);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onRoot, onB}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{onRoot, onA1, onB}));
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), onB);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true), onA1);
    // The upward search also begins at the object itself, and here finds its marker although the
    // object is inactive.
    EXPECT_EQ(a1->GetComponentInParent<Marker>(), onA1);
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifeCycleTest, FindWithTagSkipsInactiveObjects) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetTag("MainCamera");
    hidden->SetActive(false);
    GameObject* parent = GameObject::Create("parent");
    GameObject* shown = GameObject::Create("shown", parent->GetTransform());
    shown->SetTag("MainCamera");

    // Two objects carry the tag; the hidden one was made first and is passed over.
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), shown);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    // The tagged object's own flag stays on; an inactive parent is enough to hide it from the
    // search.
    parent->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
}

TEST_F(LifeCycleTest, HookChangingStateMidDeliveryKeepsHooksPaired) {
    GameObject* object = GameObject::Create("a");
    object->SetActive(false);
    Recorder* a = AddRecorder(object, "a");
    // Switches the object off again while SetActive(true) is still delivering hooks. OnDisable has
    // to follow the OnEnable already given, and the object ends up inactive when the outer call
    // returns.
    a->onEnable = [&] { object->SetActive(false); };
    object->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(object->ActiveInHierarchy());
}

}  // namespace
