// The game's way to open, close and find popups. It works through the active popup parent; every
// operation but RegisterBehaviour throws std::logic_error while no parent is registered.
#pragma once

#include <functional>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "ui/popups/popup_args.h"

namespace Corvane::PopupController {

class PopupBehaviour;
class PopupParentBehaviour;

class PopupManager {
public:
    // Registers itself with PopupManagerProvider.
    PopupManager();
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    PopupParentBehaviour* PopupParent() const { return _popupParentBehaviour; }
    void RegisterBehaviour(PopupParentBehaviour* parent) { _popupParentBehaviour = parent; }

    // The instance of the kind, built from its template when needed.
    PopupBehaviour* Get(std::type_index type);
    // By full or bare type name; an unknown name throws PopupNotFoundError.
    PopupBehaviour* Get(std::string_view typeName);
    template <typename T>
    T* Get() {
        return dynamic_cast<T*>(Get(std::type_index(typeid(T))));
    }

    PopupBehaviour* Open(std::type_index type, const PopupArgs& args = {});
    PopupBehaviour* Open(std::string_view typeName, const PopupArgs& args = {});
    template <typename T>
    T* Open(const PopupArgs& args = {}) {
        return dynamic_cast<T*>(Open(std::type_index(typeid(T)), args));
    }

    PopupBehaviour* Close(std::type_index type);
    template <typename T>
    void Close() {
        Close(std::type_index(typeid(T)));
    }

    // Closes the visible popups drawn above the topmost visible popup of the kind; all of them when
    // none of that kind is visible.
    void CloseUntil(std::type_index type);
    template <typename T>
    void CloseUntil() {
        CloseUntil(std::type_index(typeid(T)));
    }

    void CloseAll();
    // Closes the topmost visible popup; false when none is visible.
    bool CloseActual();
    // The back action: the topmost visible popup that is not already closing gets its back-button
    // handling; a popup locked open keeps the ones below it open too. False when nothing took it,
    // and whenever the back-key guard says the key is held back.
    bool HandleBackKey();
    // Asked before each back action; true holds it back (the input manager does while an
    // interaction filter guards the screen). Empty: never held back.
    void SetBackKeyGuard(std::function<bool()> isHeldBack) { _backKeyGuard = std::move(isHeldBack); }
    // The topmost visible popup, or null.
    PopupBehaviour* GetActualInstance() const;
    std::vector<PopupBehaviour*> GetVisibleInstances() const;

    // A kind known only as a template is built (inactive) by this query and is not visible.
    bool IsVisible(std::type_index type);
    template <typename T>
    bool IsVisible() {
        return IsVisible(std::type_index(typeid(T)));
    }
    bool IsAnyVisibleInstance() const;

private:
    PopupParentBehaviour& RequireParent() const;
    std::type_index Resolve(std::string_view typeName) const;
    // Visible popups, greatest sibling index first, ties in list order.
    std::vector<PopupBehaviour*> VisibleTopFirst() const;

    PopupParentBehaviour* _popupParentBehaviour = nullptr;  // not owned
    std::function<bool()> _backKeyGuard;
};

}  // namespace Corvane::PopupController
