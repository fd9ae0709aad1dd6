// A thing in a scene: a name, a tag, a layer, an active flag, a transform with children in order,
// and components. Objects are made with GameObject::Create or Object::Instantiate and belong to their
// parent, or to a scene when they are roots; Object::Destroy removes them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {

class LifeCycle;
class Scene;

class GameObject final : public Object {
public:
    // The layer of interface objects.
    static constexpr int kUiLayer = 5;

    // A new, active, empty object under parent, on the parent's layer; with no parent, a root (on
    // layer 0) of the scene being built, or of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    // The first object active in the hierarchy with this tag, searching the loaded scenes in load
    // order and then the persistent scene; null when there is none.
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Its own flag.
    bool ActiveSelf() const { return _activeSelf; }
    // Its own flag and that of every ancestor.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Delivers the hooks of every component whose state changes (Awake and OnEnable, or OnDisable),
    // this object first, then its descendants depth first; deactivation stops their routines.
    void SetActive(bool active);

    Transform* GetTransform() { return &_transform; }
    const Transform* GetTransform() const { return &_transform; }
    // The scene its root belongs to.
    Scene* GetScene() const;

    // Attaches a new T(args...); on an object active in the hierarchy its Awake and OnEnable run
    // before this returns (inside Instantiate or a scene builder: once the hierarchy is built).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    // Queries match T and types derived from it. "InChildren" searches this object first, then its
    // descendants depth first in sibling order; without includeInactive only objects active in the
    // hierarchy are searched. Disabled components are found like enabled ones.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    std::size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(std::size_t index) const { return _components.at(index).get(); }

private:
    friend class LifeCycle;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    explicit GameObject(std::string name);

    Component* Attach(std::unique_ptr<Component> component);
    // Takes the component off this object; the caller deletes it.
    std::unique_ptr<Component> Detach(Component& component);
    // Recomputes the hierarchy flag here and below; hooks go to every component whose flag changed.
    void RefreshActiveState();
    void CollectActivityChanges(std::vector<GameObject*>& changed);

    template <typename T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& found) const;
    template <typename T>
    T* FindInChildren(bool includeInactive) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    // Meaningful for roots only: the scene owning it.
    Scene* _scene = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component));
    return added;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (int i = 0; i < _transform.ChildCount(); ++i) {
        if (T* match = _transform.GetChild(i)->GetGameObject()->template FindInChildren<T>(includeInactive)) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::CollectInChildren(bool includeInactive, std::vector<T*>& found) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    for (int i = 0; i < _transform.ChildCount(); ++i) {
        _transform.GetChild(i)->GetGameObject()->template CollectInChildren<T>(includeInactive, found);
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren<T>(includeInactive, found);
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* at = &_transform; at != nullptr; at = at->Parent()) {
        if (T* match = at->GetGameObject()->template GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->template GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->template GetComponentInChildren<T>(includeInactive);
}

template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->template GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
