// The common parent of every popup. It knows each popup instance (those placed under it and those
// it built later from templates) and finds, or builds, the instance of a popup kind.
#pragma once

#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "ui/popups/popup_template.h"

namespace Corvane::PopupController {

class PopupBehaviour;

class PopupParentBehaviour : public Engine::Component {
public:
    // Every popup instance known, in hierarchy order, then those built from templates.
    std::vector<PopupBehaviour*> PopupControllers;

    // A kind built the first time it is asked for and no instance of it exists yet. Templates may be
    // added before or after the parent is created.
    void AddTemplate(std::type_index type, Engine::Template objectTemplate);
    template <typename T>
    void AddTemplate(Engine::Template objectTemplate) {
        AddTemplate(std::type_index(typeid(T)), std::move(objectTemplate));
    }
    const std::vector<PopupTemplate>& PopupTemplates() const { return _popupTemplates; }

    // The instance whose exact type is type (a subclass does not match), built from its template
    // when there is none yet. Throws PopupNotFoundError for a kind it has never heard of.
    PopupBehaviour* GetPopupOfType(std::type_index type);
    template <typename T>
    T* GetPopupOfType() {
        return dynamic_cast<T*>(GetPopupOfType(std::type_index(typeid(T))));
    }

protected:
    void Awake() override;
    // The back key (Esc) goes to the active manager's back handling.
    void Update() override;
    void OnDestroy() override;

private:
    PopupBehaviour* InstantiateTemplate(const PopupTemplate& popupTemplate);

    std::vector<PopupTemplate> _popupTemplates;
};

}  // namespace Corvane::PopupController
