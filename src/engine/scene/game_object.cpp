// A thing in a scene: name, tag, layer, active flag, transform and components.
#include "engine/scene/game_object.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/scene/life_cycle.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

namespace {

GameObject* FindTagged(GameObject& object, std::string_view tag) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.CompareTag(tag)) {
        return &object;
    }
    const Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        if (GameObject* found = FindTagged(*transform->GetChild(i)->GetGameObject(), tag)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* FindTaggedInScene(const Scene& scene, std::string_view tag) {
    for (int i = 0; i < scene.RootCount(); ++i) {
        if (GameObject* found = FindTagged(*scene.GetRoot(i), tag)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* created = object.get();
    if (parent != nullptr) {
        created->_transform._parent = parent;
        created->_activeInHierarchy = parent->GetGameObject()->ActiveInHierarchy();
        // A child starts on its parent's layer, as in an editor: a button made under the interface's
        // canvas is an interface object without anyone remembering to say so.
        created->_layer = parent->GetGameObject()->Layer();
        parent->_children.push_back(std::move(object));
    } else {
        Runtime::Current().Scenes().TargetScene().AdoptRoot(std::move(object));
    }
    return created;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (GameObject* found = FindTaggedInScene(*scene, tag)) {
            return found;
        }
    }
    return FindTaggedInScene(*SceneManager::PersistentScene(), tag);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveState();
}

Scene* GameObject::GetScene() const {
    const Transform* root = &_transform;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return root->GetGameObject()->_scene;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* attached = component.get();
    attached->_gameObject = this;
    _components.push_back(std::move(component));
    Runtime::Current().Life().Added(*attached);
    return attached;
}

std::unique_ptr<Component> GameObject::Detach(Component& component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
    if (it == _components.end()) {
        throw std::logic_error("Component is not on '" + _name + "'");
    }
    std::unique_ptr<Component> detached = std::move(*it);
    _components.erase(it);
    return detached;
}

namespace {

// The objects whose activity changed, one list per nesting depth (an enable hook may switch other
// objects while the outer walk runs), kept so that switching pooled objects does not allocate once
// the lists have grown. A deque: growing it leaves the outer depths' lists where they are.
struct ActivityChangeLists {
    std::deque<std::vector<GameObject*>> byDepth;
    std::size_t depth = 0;
};

}  // namespace

void GameObject::RefreshActiveState() {
    ActivityChangeLists& lists = Runtime::Current().Registry<ActivityChangeLists>();
    if (lists.byDepth.size() <= lists.depth) {
        lists.byDepth.emplace_back();
    }
    std::vector<GameObject*>& changed = lists.byDepth[lists.depth];
    changed.clear();
    struct DepthScope {
        std::size_t& depth;
        ~DepthScope() { --depth; }
    } scope{++lists.depth};
    // Flags first, hooks second: every hook sees the hierarchy as it now is.
    CollectActivityChanges(changed);
    LifeCycle& life = Runtime::Current().Life();
    for (GameObject* object : changed) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            life.Refresh(*object->_components[i]);
        }
    }
}

void GameObject::CollectActivityChanges(std::vector<GameObject*>& changed) {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (parent == nullptr || parent->GetGameObject()->ActiveInHierarchy());
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    changed.push_back(this);
    for (const auto& child : _transform._children) {
        child->CollectActivityChanges(changed);
    }
}

}  // namespace Engine
