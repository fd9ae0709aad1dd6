// A loaded scene: a name and the root objects it owns, in order. Scenes are made and destroyed by the
// SceneManager; a Scene pointer stays valid while the scene is loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    int RootCount() const { return static_cast<int>(_roots.size()); }
    // Throws std::out_of_range for an index outside [0, RootCount()).
    GameObject* GetRoot(int index) const;
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class LifeCycle;
    friend class SceneManager;
    friend class Transform;

    explicit Scene(std::string name);

    void AdoptRoot(std::unique_ptr<GameObject> root);

    std::string _name;
    // Pending unloads find their scene again by this, never by a pointer that may have been reused.
    uint64_t _serial = 0;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace Engine
