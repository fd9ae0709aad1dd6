// A template (prefab): a named factory that builds a fresh object hierarchy. Copies of a template are
// the same template, so pools and lookups can key on it. Build one with Object::Instantiate, which
// runs the new components' hooks.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Transform;

class Template {
public:
    // Creates the template's root object under parent (GameObject::Create(name, parent)), fills it
    // and returns it.
    using Factory = std::function<GameObject*(Transform* parent)>;

    // An empty template: instantiating it is a programming error.
    Template() = default;
    Template(std::string name, Factory factory);

    explicit operator bool() const { return _shared != nullptr; }
    const std::string& Name() const;

    // Identity, not contents: two templates made from the same factory text are different.
    bool operator==(const Template& other) const { return _shared == other._shared; }
    std::size_t Hash() const { return std::hash<const void*>()(_shared.get()); }

private:
    friend class Object;

    struct Shared {
        std::string name;
        Factory factory;
    };

    // Shared by every copy: a copy is the same template.
    std::shared_ptr<const Shared> _shared;
};

}  // namespace Engine

template <>
struct std::hash<Engine::Template> {
    std::size_t operator()(const Engine::Template& value) const { return value.Hash(); }
};
