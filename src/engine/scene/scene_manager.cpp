// Scenes by name: builders, loads, unloads, the active scene and the loaded notification.
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/logger.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/runtime.h"

namespace Engine {

namespace {

// Keeps the registered builders and the loaded scenes, and applies loads and unloads either at
// once or from queues that RunEndOfFrame works through. ApplyLoad makes the scene, runs its
// builder between BeginBuild and EndBuild, marks the operation done and then notifies the
// subscribers. Scenes are tracked by serial, so a queued unload can tell that its scene is already
// gone. Exceptions from builders, loading steps, handlers and unload callbacks are logged here by
// rethrowing the current one, so this helper must be called from inside a catch block.
void LogFailure(const std::string& what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Logger::Write(LogType::Exception, what + " failed: " + e.what());
    } catch (...) {
        Logger::Write(LogType::Exception, what + " failed");
    }
}

}  // namespace

// Both scenes are made without a builder or a notification. The persistent one stays out of
// _loaded, so lookups by name, unloads and replacing loads do not see it; the initial one is
// active, so new objects have a home before the first load.
SceneManager::SceneManager(const FrameTime& time, LifeCycle& life) : _time(time), _life(life) {
    _persistent.reset(new Scene(std::string(kPersistentSceneName)));
    _persistent->_serial = _nextSerial++;
    _active = MakeScene(std::string(kInitialSceneName));
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Self() {
    return Runtime::Current().Scenes();
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    SceneManager& self = Self();
    if (name.empty() || !builder) {
        throw std::invalid_argument("RegisterScene: a scene needs a name and a builder");
    }
    if (self._registry.contains(name)) {
        throw std::invalid_argument("RegisterScene: '" + name + "' is already registered");
    }
    // The 1 is the default number of frames an asynchronous load takes, until SetLoadFrames
    // changes it.
    self._registry.emplace(std::move(name), Registration{std::move(builder), 1});
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Self()._registry.contains(name);
}

void SceneManager::SetLoadFrames(std::string_view name, int frames) {
    SceneManager& self = Self();
    auto it = self._registry.find(name);
    if (it == self._registry.end()) {
        throw std::invalid_argument("SetLoadFrames: '" + std::string(name) + "' is not registered");
    }
    if (frames < 1) {
        throw std::invalid_argument("SetLoadFrames: a load takes at least one frame");
    }
    it->second.loadFrames = frames;
}

// The step is called once per RunEndOfFrame until it returns true. While steps remain,
// asynchronous loads are held back.
void SceneManager::AddLoadingWork(std::function<bool()> step) {
    if (step) {
        Self()._loadingWork.push_back(std::move(step));
    }
}

bool SceneManager::HasLoadingWork() {
    return !Self()._loadingWork.empty();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Runtime& runtime = Runtime::Current();
    SceneManager& self = runtime.Scenes();
    if (runtime.TearingDown()) {
        return;
    }
    if (!self._registry.contains(name)) {
        Logger::Write(LogType::Error,
                      "Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return;
    }
    // Applied at once, the scene is built and its subscribers are told before this call returns.
    // Otherwise the load is queued as due in the current frame, with no operation, which also
    // exempts it from waiting for loading work.
    if (runtime.CanApplyNow()) {
        self.ApplyLoad(std::string(name), mode, nullptr);
    } else {
        self._pendingLoads.push_back({std::string(name), mode, self._time.frameCount, nullptr});
    }
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Runtime& runtime = Runtime::Current();
    SceneManager& self = runtime.Scenes();
    auto it = self._registry.find(name);
    if (it == self._registry.end()) {
        Logger::Write(LogType::Error,
                      "Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return nullptr;
    }
    // During teardown the caller still gets an operation, but nothing is queued to complete it.
    auto operation = std::make_shared<SceneOperation>(std::string(name));
    if (!runtime.TearingDown()) {
        self._pendingLoads.push_back(
            {std::string(name), mode, self._time.frameCount + it->second.loadFrames, operation});
    }
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name,
                                                               std::function<void()> onComplete) {
    SceneManager& self = Self();
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Logger::Write(LogType::Warning,
                      "Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
        return nullptr;
    }
    // One scene must stay loaded. ApplyUnload tests this again, because other scenes may go before
    // the request is due.
    if (self._loaded.size() == 1) {
        Logger::Write(LogType::Warning,
                      "Scene '" + std::string(name) + "' is the only loaded scene and stays");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>(std::string(name));
    self._pendingUnloads.push_back(
        {scene->_serial, self._time.frameCount + 1, std::move(onComplete), operation});
    return operation;
}

Scene* SceneManager::GetActiveScene() {
    return Self()._active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    SceneManager& self = Self();
    // FindLoaded searches _loaded alone, so the persistent scene cannot be made active.
    if (scene == nullptr || self.FindLoaded(scene->_serial) != scene) {
        Logger::Write(LogType::Warning, "SetActiveScene: the scene is not loaded");
        return false;
    }
    self._active = scene;
    return true;
}

// Additive loads may put the same name in the list twice; the one loaded first is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : Self()._loaded) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

bool SceneManager::IsLoaded(std::string_view name) {
    return GetSceneByName(name) != nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    for (const auto& scene : Self()._loaded) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

Scene* SceneManager::PersistentScene() {
    return Self()._persistent.get();
}

int SceneManager::SubscribeSceneLoaded(LoadedHandler handler) {
    if (!handler) {
        throw std::invalid_argument("SubscribeSceneLoaded: empty handler");
    }
    SceneManager& self = Self();
    const int token = self._nextToken++;
    self._subscribers.push_back({token, std::move(handler), false});
    return token;
}

void SceneManager::UnsubscribeSceneLoaded(int token) {
    SceneManager& self = Self();
    for (Subscriber& subscriber : self._subscribers) {
        if (subscriber.token == token) {
            // Marked first and erased below only when no notification is running, because
            // NotifyLoaded walks the list by index and an erase would shift it.
            subscriber.removed = true;
        }
    }
    if (self._notifyDepth == 0) {
        std::erase_if(self._subscribers, [](const Subscriber& subscriber) { return subscriber.removed; });
    }
}

// While a builder runs, new objects go to the scene being built, even if an additive load has left
// another scene active.
Scene& SceneManager::TargetScene() {
    Scene* target = _building != nullptr ? _building : _active;
    if (target == nullptr) {
        throw std::logic_error("No scene is loaded to hold new objects");
    }
    return *target;
}

// A root that is already persistent keeps its place. Otherwise ownership leaves the old owner
// before AdoptRoot takes it, so one unique pointer holds the object throughout.
void SceneManager::MoveToPersistent(GameObject& root) {
    Scene* from = root.GetScene();
    if (from == _persistent.get()) {
        return;
    }
    std::unique_ptr<GameObject> owned = root._transform.TakeFromOwner();
    _persistent->AdoptRoot(std::move(owned));
}

void SceneManager::RunEndOfFrame() {
    if (!_loadingWork.empty()) {
        // Taken out while it steps: a step may add more work, which steps from the next frame on.
        std::vector<std::function<bool()>> work;
        work.swap(_loadingWork);
        std::vector<std::function<bool()>> unfinished;
        for (auto& step : work) {
            // Stays true when the step throws, so a failing step is logged and dropped instead of
            // holding loads back forever.
            bool done = true;
            try {
                done = step();
            } catch (...) {
                LogFailure("A loading step");
            }
            if (!done) {
                unfinished.push_back(std::move(step));
            }
        }
        // Steps added meanwhile go behind the unfinished ones, which keeps the order in which they
        // were added.
        for (auto& added : _loadingWork) {
            unfinished.push_back(std::move(added));
        }
        _loadingWork.swap(unfinished);
    }
    // Worked out after stepping, so loads waiting on the last step can go ahead in the same frame
    // it finishes.
    const bool held = !_loadingWork.empty();
    std::vector<PendingLoad> dueLoads;
    for (auto it = _pendingLoads.begin(); it != _pendingLoads.end();) {
        if (it->dueFrame <= _time.frameCount && !(held && it->operation != nullptr)) {
            // Due loads are moved out before any is applied, because builders, hooks and handlers
            // may queue more loads and so change _pendingLoads.
            dueLoads.push_back(std::move(*it));
            it = _pendingLoads.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingLoad& load : dueLoads) {
        ApplyLoad(load.name, load.mode, load.operation);
    }

    // Unloads come after loads: when A is the only scene left, an additive load of B due in this
    // frame makes it possible for A to go.
    std::vector<PendingUnload> dueUnloads;
    for (auto it = _pendingUnloads.begin(); it != _pendingUnloads.end();) {
        if (it->dueFrame <= _time.frameCount) {
            dueUnloads.push_back(std::move(*it));
            it = _pendingUnloads.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingUnload& unload : dueUnloads) {
        ApplyUnload(unload);
    }
}

// The queues are emptied first so that no load or unload survives into teardown. LoadScene does
// nothing once the Runtime is tearing down, so hooks cannot change _loaded through it during the
// reverse walk.
void SceneManager::DestroyEverything() {
    _loadingWork.clear();
    _pendingLoads.clear();
    _pendingUnloads.clear();
    for (auto it = _loaded.rbegin(); it != _loaded.rend(); ++it) {
        DestroyObjects(**it);
    }
    DestroyObjects(*_persistent);
    _active = nullptr;
    _loaded.clear();
}

Scene* SceneManager::MakeScene(std::string name) {
    std::unique_ptr<Scene> scene(new Scene(std::move(name)));
    scene->_serial = _nextSerial++;
    _loaded.push_back(std::move(scene));
    return _loaded.back().get();
}

void SceneManager::ApplyLoad(const std::string& name, LoadSceneMode mode,
                             const std::shared_ptr<SceneOperation>& operation) {
    // A copy, so the builder that runs below does not depend on its registry entry.
    const Builder builder = _registry.at(name).builder;
    Scene* scene;
    if (mode == LoadSceneMode::Single) {
        std::vector<std::unique_ptr<Scene>> replaced;
        // Swapping empties _loaded before MakeScene, so the new scene is the only one listed while
        // the old objects are destroyed. The old Scene instances live in replaced until this block
        // ends.
        replaced.swap(_loaded);
        scene = MakeScene(name);
        // Active before the old objects go, so whatever their OnDestroy makes lands in the new scene.
        _active = scene;
        for (const auto& old : replaced) {
            DestroyObjects(*old);
        }
    } else {
        scene = MakeScene(name);
    }

    // Saved and put back, so a build nested in another returns to the outer scene afterwards.
    Scene* outer = _building;
    _building = scene;
    _life.BeginBuild();
    try {
        builder(*scene);
    } catch (...) {
        // The scene stays loaded with whatever the builder had made so far, and the operation and
        // the subscribers are still served.
        LogFailure("Building scene '" + name + "'");
    }
    _building = outer;
    _life.EndBuild();

    if (operation) {
        // Set before the notification, so handlers already see the operation as done.
        operation->_done = true;
    }
    NotifyLoaded(*scene, mode);
}

void SceneManager::ApplyUnload(PendingUnload& unload) {
    Scene* scene = FindLoaded(unload.sceneSerial);
    // With A and B loaded and an unload queued for both, A goes first; B is then the only scene
    // left and is kept with a warning.
    if (scene != nullptr && _loaded.size() == 1) {
        Logger::Write(LogType::Warning, "Scene '" + scene->Name() + "' is the only loaded scene and stays");
        scene = nullptr;
    }
    if (scene != nullptr) {
        // The active scene is replaced before its objects go, by the earliest loaded of the
        // others, so objects made by OnDestroy hooks do not land in the scene being removed.
        if (_active == scene) {
            for (const auto& other : _loaded) {
                if (other.get() != scene) {
                    _active = other.get();
                    break;
                }
            }
        }
        DestroyObjects(*scene);
        std::erase_if(_loaded, [&](const std::unique_ptr<Scene>& loaded) { return loaded.get() == scene; });
    }
    // Reached too when the scene was already gone or had to stay, so the operation completes and
    // the callback runs in those cases as well.
    unload.operation->_done = true;
    if (unload.onComplete) {
        // Counted as a notification, so an unsubscribe inside the callback just marks its entry; a
        // later notification or unsubscribe erases it.
        ++_notifyDepth;
        try {
            unload.onComplete();
        } catch (...) {
            LogFailure("Unload callback of '" + unload.operation->SceneName() + "'");
        }
        --_notifyDepth;
    }
}

void SceneManager::DestroyObjects(Scene& scene) {
    // OnDestroy hooks may add roots to this scene; they go too.
    while (!scene._roots.empty()) {
        // The loop ends because DestroyNow takes the root out of _roots. Reading front() afresh
        // each time avoids holding an iterator while hooks change the list.
        _life.DestroyNow(*scene._roots.front());
    }
}

void SceneManager::NotifyLoaded(Scene& scene, LoadSceneMode mode) {
    ++_notifyDepth;
    // Handlers subscribed during this notification lie past count and first hear of the next
    // scene.
    const std::size_t count = _subscribers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Covers a handler that an earlier one in this same walk has unsubscribed.
        if (_subscribers[i].removed) {
            continue;
        }
        // A copy: the handler may subscribe, which can move the list.
        const LoadedHandler handler = _subscribers[i].handler;
        try {
            handler(scene, mode);
        } catch (...) {
            LogFailure("SceneLoaded handler for '" + scene.Name() + "'");
        }
    }
    --_notifyDepth;
    // In nested notifications the outermost erases the marked entries, once no walk depends on
    // their indices.
    if (_notifyDepth == 0) {
        std::erase_if(_subscribers, [](const Subscriber& subscriber) { return subscriber.removed; });
    }
}

// Returns null for a scene that has been unloaded, as serials are handed out by counting up rather
// than reused.
Scene* SceneManager::FindLoaded(uint64_t serial) const {
    for (const auto& scene : _loaded) {
        if (scene->_serial == serial) {
            return scene.get();
        }
    }
    return nullptr;
}

}  // namespace Engine
