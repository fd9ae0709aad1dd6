// Deactivated instances of templates kept for reuse, one stack per template: the instance returned
// last is the one handed out next. Instances are keyed by the template they were made from, so one
// must be returned with the template it was retrieved with. The pool never destroys an instance and
// never shrinks.
//
// Global on purpose, like the engine it sits on: the stacks live for the whole process and are not
// tied to a scene. Pooled instances hang under an inactive root object "PoolParent", made on first
// use; a scene change that destroys it is noticed and a new one is made, and instances destroyed
// meanwhile are dropped when they come up. Tests start from nothing with Clear().
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "asset_manager/i_poolable.h"
#include "asset_manager/scene_object_utils.h"
#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"

namespace Utils {

class ObjectPool {
public:
    ObjectPool() = delete;

    // The instance pushed last for this template that still exists, moved under parent (keeping its
    // local position and rotation) with local scale (1, 1, 1), after its OnRetrieveFromPool() when
    // it is IPoolable. When the pool has none, a new instance (InstantiateTemplate), which gets no
    // OnRetrieveFromPool(). T must be the type it was pooled as (else std::invalid_argument).
    template <typename T>
    static T* RetrieveInstanceFromPool(Engine::Transform* parent, const Engine::Template& objectTemplate) {
        Engine::Component* pooled = PopLiveInstance(objectTemplate);
        if (pooled == nullptr) {
            return SceneObjectUtils::InstantiateTemplate<T>(parent, objectTemplate);
        }
        T* instance = dynamic_cast<T*>(pooled);
        if (instance == nullptr) {
            throw std::invalid_argument("ObjectPool: an instance of '" + objectTemplate.Name() +
                                        "' was pooled as another type");
        }
        if (auto* poolable = dynamic_cast<IPoolable*>(pooled)) {
            poolable->OnRetrieveFromPool();
        }
        Attach(*pooled, parent);
        return instance;
    }

    // Nothing for an instance that is absent or destroyed, and nothing but a warning for one that is
    // already in the pool. Otherwise its OnReturnToPool() when it is IPoolable, then it moves under
    // the pool (which deactivates it) on top of originTemplate's stack.
    static void ReturnInstanceToPool(Engine::ObjectHandle<Engine::Component> instance,
                                     const Engine::Template& originTemplate);

    // ReturnInstanceToPool for each, in order.
    template <typename T>
    static void ReturnInstancesToPool(const std::vector<T*>& instances,
                                      const Engine::Template& originTemplate) {
        for (T* instance : instances) {
            ReturnInstanceToPool(instance, originTemplate);
        }
    }

    // ReturnInstanceToPool for every T on parent and its active descendants, depth first in sibling
    // order; objects inactive in the hierarchy are skipped.
    template <typename T>
    static void ReturnChildrenInstancesToPool(Engine::Transform* parent,
                                              const Engine::Template& originTemplate) {
        // Gathered first: returning moves objects out of the hierarchy being searched.
        ReturnInstancesToPool(parent->GetGameObject()->GetComponentsInChildren<T>(false), originTemplate);
    }

    // The pool's object; made when missing.
    static Engine::Transform* PoolParent();
    // Forgets every stack and the pool object (which is left where it is).
    static void Clear();

private:
    // Pops until an instance that still exists comes up; null when the stack runs out.
    static Engine::Component* PopLiveInstance(const Engine::Template& objectTemplate);
    static void Attach(Engine::Component& instance, Engine::Transform* parent);
};

}  // namespace Utils
