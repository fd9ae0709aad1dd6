/*
 * Turns requests by type or by type name into calls on the popup instances that the registered
 * parent holds. A name is resolved to a type, the type to an instance, and that instance then
 * opens or closes itself. The manager keeps no popup list of its own, and it reads the drawing
 * order from the sibling indices at each request. A popup still playing its close animation counts
 * as visible here.
 */
#include "ui/popups/popup_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/popups/popup_behaviour.h"
#include "ui/popups/popup_manager_provider.h"
#include "ui/popups/popup_not_found_error.h"
#include "ui/popups/popup_parent_behaviour.h"
#include "ui/popups/popup_type_registry.h"

namespace Corvane::PopupController {

PopupManager::PopupManager() {
    // The provider may call RegisterBehaviour on this object before the constructor returns. The
    // members are initialised by then, so the parent it sets is kept.
    PopupManagerProvider::RegisterPopupManager(this);
}

PopupManager::~PopupManager() {
    PopupManagerProvider::UnregisterPopupManager(this);
}

PopupParentBehaviour& PopupManager::RequireParent() const {
    if (_popupParentBehaviour == nullptr) {
        throw std::logic_error("There is no active PopupParentBehaviour in the scene");
    }
    return *_popupParentBehaviour;
}

std::type_index PopupManager::Resolve(std::string_view typeName) const {
    if (auto type = PopupTypeRegistry::Find(typeName)) {
        return *type;
    }
    throw PopupNotFoundError(std::string(typeName));
}

PopupBehaviour* PopupManager::Get(std::type_index type) {
    return RequireParent().GetPopupOfType(type);
}

PopupBehaviour* PopupManager::Get(std::string_view typeName) {
    // Checked before the name is resolved, so that a missing parent is reported as such and not as
    // an unknown popup name.
    RequireParent();
    return Get(Resolve(typeName));
}

PopupBehaviour* PopupManager::Open(std::type_index type, const PopupArgs& args) {
    PopupBehaviour* popup = Get(type);
    popup->OnOpenPopup(args);
    return popup;
}

PopupBehaviour* PopupManager::Open(std::string_view typeName, const PopupArgs& args) {
    RequireParent();
    return Open(Resolve(typeName), args);
}

PopupBehaviour* PopupManager::Close(std::type_index type) {
    PopupBehaviour* popup = Get(type);
    popup->OnClosePopup();
    return popup;
}

std::vector<PopupBehaviour*> PopupManager::GetVisibleInstances() const {
    std::vector<PopupBehaviour*> visible;
    for (PopupBehaviour* popup : RequireParent().PopupControllers) {
        if (popup->IsVisible()) {
            visible.push_back(popup);
        }
    }
    return visible;
}

std::vector<PopupBehaviour*> PopupManager::VisibleTopFirst() const {
    std::vector<PopupBehaviour*> visible = GetVisibleInstances();
    std::stable_sort(visible.begin(), visible.end(), [](PopupBehaviour* a, PopupBehaviour* b) {
        return a->GetTransform()->GetSiblingIndex() > b->GetTransform()->GetSiblingIndex();
    });
    return visible;
}

void PopupManager::CloseUntil(std::type_index type) {
    // With visible popups at sibling indices 5, 3 and 1, and the wanted kind at 3, only the one at
    // 5 is closed. The loop walks a separate list, so a close handler that makes the parent build
    // another popup does not disturb it.
    for (PopupBehaviour* popup : VisibleTopFirst()) {
        if (std::type_index(typeid(*popup)) == type) {
            return;
        }
        popup->OnClosePopup();
    }
}

void PopupManager::CloseAll() {
    for (PopupBehaviour* popup : GetVisibleInstances()) {
        popup->OnClosePopup();
    }
}

bool PopupManager::CloseActual() {
    PopupBehaviour* top = GetActualInstance();
    if (top == nullptr) {
        return false;
    }
    top->OnClosePopup();
    // True means that a visible popup was found, even if it was already closing and the base
    // OnClosePopup ignored the call.
    return true;
}

bool PopupManager::HandleBackKey() {
    if (_backKeyGuard && _backKeyGuard()) {
        return false;
    }
    for (PopupBehaviour* popup : VisibleTopFirst()) {
        if (popup->IsClosing()) {
            continue;  // already on its way out
        }
        if (!popup->IsClosable()) {
            return false;
        }
        popup->OnBackButtonPressed();
        return true;
    }
    return false;
}

PopupBehaviour* PopupManager::GetActualInstance() const {
    PopupBehaviour* top = nullptr;
    int topIndex = -1;
    for (PopupBehaviour* popup : GetVisibleInstances()) {
        const int index = popup->GetTransform()->GetSiblingIndex();
        // The strict comparison keeps the earlier popup on equal indices, which agrees with the
        // stable sort in VisibleTopFirst.
        if (top == nullptr || index > topIndex) {
            top = popup;
            topIndex = index;
        }
    }
    return top;
}

bool PopupManager::IsVisible(std::type_index type) {
    return Get(type)->IsVisible();
}

bool PopupManager::IsAnyVisibleInstance() const {
    const auto& popups = RequireParent().PopupControllers;
    return std::any_of(popups.begin(), popups.end(),
                       [](PopupBehaviour* popup) { return popup->IsVisible(); });
}

}  // namespace Corvane::PopupController
