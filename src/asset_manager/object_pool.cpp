/*
 * Keeps returned instances in one stack per template and hands out the latest live one first.
 * Waiting instances hang under a single inactive object, and having it as parent is what marks
 * them as pooled. The stacks and that object are statics shared by the whole program.
 */
#include "asset_manager/object_pool.h"

#include <unordered_map>

#include "engine/scene/game_object.h"
#include "framework/log.h"

namespace Utils {

namespace {

using Stack = std::vector<Engine::ObjectHandle<Engine::Component>>;

// Main thread only, like the scenes the instances live in.
std::unordered_map<Engine::Template, Stack>& Stacks() {
    static std::unordered_map<Engine::Template, Stack> stacks;
    return stacks;
}

Engine::ObjectHandle<Engine::GameObject>& PoolObject() {
    static Engine::ObjectHandle<Engine::GameObject> poolObject;
    return poolObject;
}

}  // namespace

Engine::Transform* ObjectPool::PoolParent() {
    Engine::ObjectHandle<Engine::GameObject>& poolObject = PoolObject();
    if (!poolObject) {
        Engine::GameObject* created = Engine::GameObject::Create("PoolParent");
        created->SetActive(false);
        poolObject = created;
    }
    return poolObject->GetTransform();
}

Engine::Component* ObjectPool::PopLiveInstance(const Engine::Template& objectTemplate) {
    PoolParent();
    Stack& stack = Stacks()[objectTemplate];
    while (!stack.empty()) {
        Engine::ObjectHandle<Engine::Component> top = stack.back();
        // Popped before the test, so dead handles are dropped on the way: a stack of live, dead,
        // dead takes three passes and ends empty.
        stack.pop_back();
        if (top) {
            // Still under the pool object; until Attach moves it, returning it would be ignored as
            // a duplicate.
            return top.Get();
        }
    }
    return nullptr;
}

void ObjectPool::Attach(Engine::Component& instance, Engine::Transform* parent) {
    Engine::Transform* transform = instance.GetTransform();
    transform->SetParent(parent, false);
    // Clears whatever scale the last owner left.
    transform->SetLocalScale(glm::vec3(1.0f));
}

void ObjectPool::ReturnInstanceToPool(Engine::ObjectHandle<Engine::Component> instance,
                                      const Engine::Template& originTemplate) {
    if (!instance) {
        return;
    }
    Engine::Transform* poolParent = PoolParent();
    // Everything in the pool hangs right under its object; pushing such an instance again would
    // hand it to two owners later.
    if (instance->GetTransform()->Parent() == poolParent) {
        Corvane::Common::Log::Warning("An instance of '" + originTemplate.Name() +
                                          "' returned to the pool while already in it; ignored",
                                      "ObjectPool");
        return;
    }
    // The reference survives a callback that uses the pool for other templates, as unordered_map
    // does not move its elements on a rehash.
    Stack& stack = Stacks()[originTemplate];
    if (auto* poolable = dynamic_cast<IPoolable*>(instance.Get())) {
        poolable->OnReturnToPool();
    }
    instance->GetTransform()->SetParent(poolParent, false);
    stack.push_back(instance);
}

void ObjectPool::Clear() {
    // Both go together: instances left in a stack would hang under the old object and fail the
    // parent check against a new one.
    Stacks().clear();
    PoolObject().Reset();
}

}  // namespace Utils
