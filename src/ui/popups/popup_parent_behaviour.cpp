/*
 * Collects the popups placed under the parent, then serves lookups by exact type, building an
 * instance from a template when none exists. Awake fills the list and registers the type names
 * before it announces the parent to the provider, so a manager can resolve those names as soon as
 * it has the parent. Built popups join the same list, and later lookups find them there.
 */
#include "ui/popups/popup_parent_behaviour.h"

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/ui/rect_transform.h"
#include "framework/log.h"
#include "framework/type_name.h"
#include "ui/popups/popup_behaviour.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_manager_provider.h"
#include "ui/popups/popup_not_found_error.h"
#include "ui/popups/popup_type_registry.h"

namespace Corvane::PopupController {

void PopupParentBehaviour::Awake() {
    PopupControllers = GetComponentsInChildren<PopupBehaviour>(true);
    for (PopupBehaviour* popup : PopupControllers) {
        PopupTypeRegistry::Register(typeid(*popup));
    }
    if (PopupControllers.empty() && _popupTemplates.empty()) {
        // Only logged: the parent still registers, since templates may be added afterwards.
        Common::Log::Error("PopupParentBehaviour has neither popup children nor popup templates");
    }
    PopupManagerProvider::RegisterBehaviour(this);
}

void PopupParentBehaviour::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        return;
    }
    // While several parents exist, only the one the active manager holds reacts, so one key press
    // causes one back action.
    if (PopupManager* manager = PopupManagerProvider::ActiveManager();
        manager != nullptr && manager->PopupParent() == this) {
        manager->HandleBackKey();
    }
}

void PopupParentBehaviour::OnDestroy() {
    // The provider outlives scenes; it must not keep pointing at a parent that is gone.
    PopupManagerProvider::UnregisterBehaviour(this);
}

void PopupParentBehaviour::AddTemplate(std::type_index type, Engine::Template objectTemplate) {
    // Rejected before anything is stored, so a failed call leaves both the registry and the
    // template list as they were.
    if (!objectTemplate) {
        throw std::invalid_argument("PopupParentBehaviour::AddTemplate: empty template for " +
                                    Common::TypeName(type));
    }
    PopupTypeRegistry::Register(type);
    _popupTemplates.push_back(PopupTemplate{type, std::move(objectTemplate)});
}

PopupBehaviour* PopupParentBehaviour::GetPopupOfType(std::type_index type) {
    for (PopupBehaviour* popup : PopupControllers) {
        if (std::type_index(typeid(*popup)) == type) {
            return popup;
        }
    }
    // Reached only when no instance matches, so a kind is not built again while its instance is
    // listed. If two templates share a type, the first one added is used.
    for (const PopupTemplate& popupTemplate : _popupTemplates) {
        if (popupTemplate.Type == type) {
            return InstantiateTemplate(popupTemplate);
        }
    }
    throw PopupNotFoundError(Common::TypeName(type));
}

PopupBehaviour* PopupParentBehaviour::InstantiateTemplate(const PopupTemplate& popupTemplate) {
    Engine::GameObject* instance = Engine::Object::Instantiate(popupTemplate.ObjectTemplate, GetTransform());
    PopupBehaviour* popup = nullptr;
    for (PopupBehaviour* candidate : instance->GetComponents<PopupBehaviour>()) {
        // An exact match is required, as in GetPopupOfType; a subclass accepted here would not be
        // found by the next lookup, which would build yet another object.
        if (std::type_index(typeid(*candidate)) == popupTemplate.Type) {
            popup = candidate;
            break;
        }
    }
    if (popup == nullptr) {
        // The object already sits under this parent, so it is removed before the throw. It has not
        // been listed yet.
        Engine::Object::Destroy(instance);
        throw std::logic_error("Popup template " + popupTemplate.ObjectTemplate.Name() +
                               " does not make a popup of type " + Common::TypeName(popupTemplate.Type));
    }
    PopupControllers.push_back(popup);
    // The template builds its own layout; the instance takes the template's name.
    if (instance->GetComponent<Engine::UI::RectTransform>() == nullptr) {
        Common::Log::Error("Popup template " + popupTemplate.ObjectTemplate.Name() + " has no RectTransform");
    } else {
        instance->SetName(popupTemplate.ObjectTemplate.Name());
    }
    // Asking for a popup must not show it; OnOpenPopup activates the object later.
    instance->SetActive(false);
    return popup;
}

}  // namespace Corvane::PopupController
