// The base of everything that lives in a scene (game objects and components), with the engine calls
// the game makes on such things: destroy, instantiate a template, keep alive across scene loads.
#pragma once

#include <memory>

namespace Engine {

class GameObject;
class Template;
class Transform;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destroys a game object (with its children and components) or a component at the end of the
    // frame, or at the end of the first frame whose engine time is delaySeconds past now. Until then
    // it works as before; from then on every ObjectHandle to it is dead. Requests outside a frame
    // take effect at the end of the next frame. Null is ignored; asking twice keeps the earlier time.
    static void Destroy(Object* object, double delaySeconds = 0.0);

    // Builds the template's hierarchy under parent (the active scene's root level when null) and
    // runs the creation and enable hooks of its components before returning, parents before
    // children; their first-frame hook comes at the start of the next frame.
    static GameObject* Instantiate(const Template& objectTemplate, Transform* parent = nullptr);

    // Moves a root object with everything under it into the scene that survives every scene load
    // that replaces the others. Objects that are not roots are left where they are, with a warning.
    static void DontDestroyOnLoad(GameObject* object);

protected:
    Object();

private:
    template <typename T>
    friend class ObjectHandle;

    // Handles watch this through weak pointers: it dies with the object, which is how a handle
    // learns the object is gone. Nothing else owns it.
    std::shared_ptr<const char> _lifetime;
};

}  // namespace Engine
