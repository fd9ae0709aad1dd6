// The base of game objects and components, and the engine calls made on them.
#include "engine/scene/object.h"

#include <stdexcept>

#include "engine/core/logger.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"

namespace Engine {

// Passes the static calls on game objects to the parts of the current Runtime: Destroy becomes a
// request to the LifeCycle, DontDestroyOnLoad a move by the SceneManager, and Instantiate runs a
// template's factory between BeginBuild and EndBuild. The constructor gives each object its own
// _lifetime token, which handles watch for expiry.
Object::Object() : _lifetime(std::make_shared<const char>('\0')) {}

Object::~Object() = default;

void Object::Destroy(Object* object, double delaySeconds) {
    if (object == nullptr) {
        return;
    }
    Runtime& runtime = Runtime::Current();
    if (runtime.TearingDown()) {
        return;
    }
    runtime.Life().RequestDestroy(*object, delaySeconds);
}

GameObject* Object::Instantiate(const Template& objectTemplate, Transform* parent) {
    if (!objectTemplate) {
        throw std::invalid_argument("Instantiate: the template is empty");
    }
    LifeCycle& life = Runtime::Current().Life();
    GameObject* root = nullptr;
    // Matched by one EndBuild on every way out below, whether the factory throws, returns a bad
    // root or succeeds.
    life.BeginBuild();
    try {
        root = objectTemplate._shared->factory(parent);
    } catch (...) {
        life.EndBuild();
        throw;
    }
    // With a null parent the root must have no parent. A factory that returns a child of its root
    // fails here, because that child's Parent() is the root.
    if (root == nullptr || root->GetTransform()->Parent() != parent) {
        life.EndBuild();
        throw std::logic_error("Template '" + objectTemplate.Name() +
                               "' must return the root it made under the given parent");
    }
    life.EndBuild();
    return root;
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    if (object->GetTransform()->Parent() != nullptr) {
        Logger::Write(LogType::Warning,
                      "DontDestroyOnLoad only keeps root objects; '" + object->Name() + "' has a parent");
        return;
    }
    Runtime::Current().Scenes().MoveToPersistent(*object);
}

}  // namespace Engine
