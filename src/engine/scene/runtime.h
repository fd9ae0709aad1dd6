// The engine's one instance per process: frame time, the live components and their hooks, the
// routines and tasks, the scenes and the registered assets. The static calls of game code
// (SceneManager::LoadScene, Object::Destroy, Object::Instantiate, Time::DeltaTime, Resources::Load,
// Tasks::Run) all reach the current Runtime.
//
// Global on purpose: game code reaches the engine through those static calls instead of carrying the
// Runtime around, so exactly one Runtime may exist at a time. Constructing it makes it current;
// destroying it tears every object down (OnDisable and OnDestroy hooks, the loaded scenes in reverse
// load order, the persistent scene last) and leaves none current. Tests make a fresh one per test (a
// member of the fixture), so no state leaks from one test to the next; the application makes one in
// main() before anything else of the engine.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/random.h"
#include "engine/scene/frame_time.h"

namespace Engine {

class LifeCycle;
class Resources;
class RoutineRunner;
class SceneManager;

class Runtime {
public:
    // Throws std::logic_error when another Runtime exists.
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Throws std::logic_error when none exists.
    static Runtime& Current();
    static bool Exists();

    // The parts, for the engine's own classes and the frame driver.
    FrameTime& Frame() { return _frame; }
    LifeCycle& Life() { return *_life; }
    SceneManager& Scenes() { return *_scenes; }
    Resources& Assets() { return *_assets; }
    // Routines of components: stepped after the frame's Update calls.
    RoutineRunner& Routines() { return *_routines; }
    // Tasks: stepped at the start of a frame.
    RoutineRunner& TaskRunner() { return *_tasks; }
    // The random source of the engine's effects (particles) and the interface; the game session hands
    // the same one to the rules. Unseeded until someone seeds it.
    Engine::Random& Random() { return _random; }

    // The per-kind lists of the engine's components (the enabled cameras, lights, renderers, canvases,
    // event systems, the cameras' drawing order): one T per Runtime, made empty on first use and gone
    // with the Runtime, so a new Runtime starts with none. T is a small struct of the kind's own file.
    // Only the first use of a kind allocates.
    template <typename T>
    T& Registry();

    bool InFrame() const { return _inFrame; }
    bool TearingDown() const { return _tearingDown; }
    // Nothing of the engine is running (no frame, hook, routine, build or notification): a scene
    // change asked for now can be applied at once without pulling objects from under running code.
    bool CanApplyNow() const;

private:
    friend class FrameDriver;

    struct RegistryHolder {
        virtual ~RegistryHolder() = default;
    };
    template <typename T>
    struct TypedRegistry final : RegistryHolder {
        T value;
    };

    // First, so it goes last: the objects torn down before it still leave their lists.
    std::unordered_map<std::type_index, std::unique_ptr<RegistryHolder>> _registries;
    FrameTime _frame;
    Engine::Random _random;
    std::unique_ptr<RoutineRunner> _routines;
    std::unique_ptr<RoutineRunner> _tasks;
    std::unique_ptr<LifeCycle> _life;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<Resources> _assets;
    bool _inFrame = false;
    bool _tearingDown = false;
};

template <typename T>
T& Runtime::Registry() {
    auto found = _registries.find(std::type_index(typeid(T)));
    if (found == _registries.end()) {
        found = _registries.emplace(std::type_index(typeid(T)), std::make_unique<TypedRegistry<T>>()).first;
    }
    return static_cast<TypedRegistry<T>&>(*found->second).value;
}

}  // namespace Engine
