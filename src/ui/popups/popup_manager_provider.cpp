/*
 * Pairs one active manager with one active popup parent through shared static pointers, so that
 * either may register first. Whichever comes second completes the link.
 */
#include "ui/popups/popup_manager_provider.h"

#include "ui/popups/popup_manager.h"

namespace Corvane::PopupController {

std::unique_ptr<PopupManager> PopupManagerProvider::_ownedManager;

void PopupManagerProvider::RegisterPopupManager(PopupManager* manager) {
    _activeManager = manager;
    if (manager != nullptr && _activeBehaviour != nullptr) {
        manager->RegisterBehaviour(_activeBehaviour);
    }
}

void PopupManagerProvider::RegisterBehaviour(PopupParentBehaviour* parent) {
    // Must be stored before a manager is made below, because that manager's constructor reads it
    // to get its parent.
    _activeBehaviour = parent;
    if (_activeManager != nullptr) {
        _activeManager->RegisterBehaviour(parent);
    } else {
        // Its constructor registers it, and so receives the parent.
        _ownedManager = std::make_unique<PopupManager>();
    }
}

void PopupManagerProvider::UnregisterPopupManager(PopupManager* manager) {
    // A manager destroyed after a newer one has registered leaves the newer one active.
    if (_activeManager == manager) {
        _activeManager = nullptr;
    }
}

void PopupManagerProvider::UnregisterBehaviour(PopupParentBehaviour* parent) {
    if (_activeBehaviour == parent) {
        _activeBehaviour = nullptr;
    }
    if (_activeManager != nullptr && _activeManager->PopupParent() == parent) {
        _activeManager->RegisterBehaviour(nullptr);
    }
}

}  // namespace Corvane::PopupController
