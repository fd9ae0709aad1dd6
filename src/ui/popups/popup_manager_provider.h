// Where the popup manager and the popup parent find each other, whichever is made first: the manager
// comes with the presentation context, the parent with the interface scene. Both values live for the
// whole process; a later parent (after a scene reload) replaces the earlier one.
#pragma once

#include <memory>

namespace Corvane::PopupController {

class PopupManager;
class PopupParentBehaviour;

class PopupManagerProvider {
public:
    PopupManagerProvider() = delete;

    static PopupManager* ActiveManager() { return _activeManager; }
    static void SetActiveManager(PopupManager* manager) { _activeManager = manager; }
    static PopupParentBehaviour* ActiveBehaviour() { return _activeBehaviour; }
    static void SetActiveBehaviour(PopupParentBehaviour* parent) { _activeBehaviour = parent; }

    // Keeps the manager and hands it the parent already registered, if any.
    static void RegisterPopupManager(PopupManager* manager);
    // Keeps the parent and hands it to the active manager; with no manager yet, makes one (owned here).
    static void RegisterBehaviour(PopupParentBehaviour* parent);

    // Called when a manager or a parent goes away, so that nothing keeps pointing at it.
    static void UnregisterPopupManager(PopupManager* manager);
    static void UnregisterBehaviour(PopupParentBehaviour* parent);

private:
    static inline PopupManager* _activeManager = nullptr;
    static inline PopupParentBehaviour* _activeBehaviour = nullptr;
    // The manager made here when a parent came before any presentation context.
    static std::unique_ptr<PopupManager> _ownedManager;
};

}  // namespace Corvane::PopupController
