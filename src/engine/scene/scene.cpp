// A loaded scene and the root objects it owns.
#include "engine/scene/scene.h"

#include <stdexcept>

#include "engine/scene/game_object.h"

namespace Engine {

// Owns a scene's root objects through unique pointers and hands out plain pointers to them.
Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= RootCount()) {
        throw std::out_of_range("Scene '" + _name + "' has no root " + std::to_string(index));
    }
    return _roots[static_cast<std::size_t>(index)].get();
}

// The vector is the caller's own, so roots may join or leave the scene while it is walked.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

// Expects a root already released by its former owner: no old list is touched here.
void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->_scene = this;
    root->GetTransform()->_parent = nullptr;
    _roots.push_back(std::move(root));
}

}  // namespace Engine
