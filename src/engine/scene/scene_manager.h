// Scenes by name: registered builders, loading (replacing or adding), unloading, the active scene, and
// the scene-loaded notification. The calls are static; the state belongs to the engine's Runtime.
//
// Timing, in frames:
// - LoadScene (synchronous) applies at once when nothing of the engine is running (start-up code,
//   tests between frames). Asked for during a frame, or from inside a hook or routine, it applies at
//   the end of that frame (outside a frame: the end of the next one).
// - LoadSceneAsync and UnloadSceneAsync complete at the end of a later frame: the load frames of the
//   scene (1 unless SetLoadFrames says more) after the frame in which they were asked for (for a
//   request between frames: after the last frame that ran). Loads due in the same frame complete in
//   the order they were asked for; a load with more frames completes after one with fewer.
// - Applying a load: (Single) every loaded scene's objects are destroyed, with their hooks, except
//   those in the persistent scene; the new scene is made (active for Single) and its builder runs;
//   the builder's components get Awake and OnEnable once it returns, their Start at the start of the
//   next frame; then the load is marked done and SceneLoaded reaches every subscriber.
// - Loading work (AddLoadingWork) holds asynchronous loads back: a due load waits until every piece
//   of work has finished, as a load in progress waits for its assets. Each piece steps once at the
//   end of every frame, before the due loads are looked at.
// - Unloading destroys the scene's objects (with their hooks), removes the scene, hands the active
//   role to the first scene still loaded when it was active, and calls the completion callback.
// A fresh runtime holds one empty scene, "Untitled", which is active; new objects without a parent
// go to the scene whose builder is running, else to the active scene.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/load_scene_mode.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_operation.h"

namespace Engine {

class GameObject;
class LifeCycle;
struct FrameTime;

class SceneManager {
public:
    // Fills a freshly made, empty scene with its objects.
    using Builder = std::function<void(Scene& scene)>;
    using LoadedHandler = std::function<void(Scene& scene, LoadSceneMode mode)>;

    static constexpr std::string_view kInitialSceneName = "Untitled";
    static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";

    // Registering a name twice, an empty name or an empty builder is an error (std::invalid_argument).
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // How many frames an asynchronous load of the scene takes (at least 1); tests use it to choose
    // the order in which loads finish. Unknown names and frames below 1 are errors.
    static void SetLoadFrames(std::string_view name, int frames);

    // Work that asynchronous loads wait for (what the scenes need made first): `step` runs once at
    // the end of every frame until it returns true. A step that throws is logged and counts as done.
    // Synchronous loads and unloads never wait for it.
    static void AddLoadingWork(std::function<bool()> step);
    // True while some loading work is unfinished.
    static bool HasLoadingWork();

    // An unregistered name is logged as an error and changes nothing.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error in the log) for an unregistered name.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name. Null, with a warning, when none is loaded or it is
    // the only loaded scene.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name,
                                                            std::function<void()> onComplete = {});

    static Scene* GetActiveScene();
    // False, with a warning, for null, a scene that is not loaded, or the persistent scene.
    static bool SetActiveScene(Scene* scene);
    // The first loaded scene with that name, or null.
    static Scene* GetSceneByName(std::string_view name);
    static bool IsLoaded(std::string_view name);
    // In the order their loads completed; the persistent scene is not among them.
    static std::vector<Scene*> LoadedScenes();
    // Where DontDestroyOnLoad puts objects.
    static Scene* PersistentScene();

    // Returns a token for UnsubscribeSceneLoaded. Handlers may subscribe, unsubscribe (themselves
    // too) and start loads while being called; one subscribed during a notification hears the next.
    static int SubscribeSceneLoaded(LoadedHandler handler);
    static void UnsubscribeSceneLoaded(int token);

    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

private:
    friend class FrameDriver;
    friend class GameObject;
    friend class Object;
    friend class Runtime;

    struct Registration {
        Builder builder;
        int loadFrames = 1;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        int64_t dueFrame = 0;
        std::shared_ptr<SceneOperation> operation;  // null for a deferred synchronous load
    };
    struct PendingUnload {
        uint64_t sceneSerial = 0;
        int64_t dueFrame = 0;
        std::function<void()> onComplete;
        std::shared_ptr<SceneOperation> operation;
    };
    struct Subscriber {
        int token = 0;
        LoadedHandler handler;
        bool removed = false;
    };

    SceneManager(const FrameTime& time, LifeCycle& life);
    static SceneManager& Self();

    Scene& TargetScene();
    void MoveToPersistent(GameObject& root);
    // The end-of-frame work: a step of the loading work, due loads, then due unloads.
    void RunEndOfFrame();
    // Destroys every object of every scene, the persistent scene last.
    void DestroyEverything();

    Scene* MakeScene(std::string name);
    void ApplyLoad(const std::string& name, LoadSceneMode mode,
                   const std::shared_ptr<SceneOperation>& operation);
    void ApplyUnload(PendingUnload& unload);
    void DestroyObjects(Scene& scene);
    void NotifyLoaded(Scene& scene, LoadSceneMode mode);
    Scene* FindLoaded(uint64_t serial) const;
    bool Notifying() const { return _notifyDepth > 0 || _building != nullptr; }

    const FrameTime& _time;
    LifeCycle& _life;
    std::map<std::string, Registration, std::less<>> _registry;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    Scene* _building = nullptr;
    uint64_t _nextSerial = 1;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<PendingUnload> _pendingUnloads;
    std::vector<std::function<bool()>> _loadingWork;
    std::vector<Subscriber> _subscribers;
    int _nextToken = 1;
    int _notifyDepth = 0;
};

}  // namespace Engine
