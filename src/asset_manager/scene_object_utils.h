// Small operations on scene objects and buttons that interface code uses everywhere.
#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"

namespace Utils {

// A button as the click rule needs it: a click event whose code-side listeners can all be removed
// (listeners set up with the layout stay) and to which one can be added.
template <typename TButton>
concept ClickableButton = requires(TButton& button, std::function<void()> action) {
    button.OnClick().RemoveAllListeners();
    button.OnClick().AddListener(std::move(action));
};

class SceneObjectUtils {
public:
    SceneObjectUtils() = delete;

    // A copy of the template under parent with local scale (1, 1, 1); the T on the copy's root.
    // A template whose root has no T is a programming error: the copy is destroyed again and
    // std::invalid_argument names the template.
    template <typename T>
    static T* InstantiateTemplate(Engine::Transform* parent, const Engine::Template& objectTemplate) {
        Engine::GameObject* instance = Engine::Object::Instantiate(objectTemplate, parent);
        instance->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        T* component = instance->GetComponent<T>();
        if (component == nullptr) {
            Engine::Object::Destroy(instance);
            throw std::invalid_argument("SceneObjectUtils::InstantiateTemplate: template '" +
                                        objectTemplate.Name() + "' has no component of the asked type");
        }
        return component;
    }

    // Destroys every direct child of parent at the end of the frame.
    static void DestroyChildren(Engine::Transform* parent);

    // World position and rotation of source, onto transform.
    static void CopyPositionAndRotation(Engine::Transform* transform, const Engine::Transform* source);

    // Makes action the button's only code-side click listener.
    template <ClickableButton TButton>
    static void SetOnClickListener(TButton& button, std::function<void()> action) {
        button.OnClick().RemoveAllListeners();
        button.OnClick().AddListener(std::move(action));
    }
    // Removes every code-side click listener of the button.
    template <ClickableButton TButton>
    static void RemoveOnClickListener(TButton& button) {
        button.OnClick().RemoveAllListeners();
    }
};

}  // namespace Utils
