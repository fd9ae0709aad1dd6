// Hit testing and the pointer's event sequence.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/ui/base_raycaster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Engine::UI {

namespace {

std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (dynamic_cast<Handler*>(component) != nullptr && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The hit object or its nearest ancestor that handles the event.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (Transform* at = start == nullptr ? nullptr : start->GetTransform(); at != nullptr;
         at = at->Parent()) {
        if (HasHandler<Handler>(*at->GetGameObject())) {
            return at->GetGameObject();
        }
    }
    return nullptr;
}

// Calls call(handler) on every handler of the object; components a handler adds wait for the next event.
template <typename Handler, typename Call>
void Execute(GameObject* target, Call call) {
    if (target == nullptr) {
        return;
    }
    std::size_t count = target->ComponentCount();
    for (std::size_t i = 0; i < count && i < target->ComponentCount(); ++i) {
        Component* component = target->GetComponentAt(i);
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler != nullptr && component->IsActiveAndEnabled()) {
            call(*handler);
        }
    }
}

}  // namespace

EventSystem* EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().back();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    auto& systems = EnabledSystems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    if (_pointer.pressed) {
        PointerCancel();
    }
}

void EventSystem::Update() {
    if (_readsInput) {
        ProcessInput();
    }
}

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& out) {
    out.clear();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (!canvas->IsRootCanvas()) {
            continue;  // hit through its root canvas
        }
        canvas->Refresh();
        canvas->CollectGraphics(_graphics);
        for (auto it = _graphics.rbegin(); it != _graphics.rend(); ++it) {
            Graphic* graphic = *it;
            const RectTransform* rect = graphic->Rect();
            if (!graphic->RaycastTarget() || rect == nullptr || !rect->ContainsScreenPoint(screenPosition) ||
                !CanvasGroup::AllowsRaycasts(*graphic->GetGameObject()) ||
                !RectMask2D::IsVisibleAt(*graphic->GetGameObject(), screenPosition)) {
                continue;
            }
            out.push_back({graphic->GetGameObject(), graphic, canvas});
        }
    }
    // The world behind the interface: every caster's hits after every interface hit.
    _raycasters.assign(BaseRaycaster::AllRaycasters().begin(), BaseRaycaster::AllRaycasters().end());
    std::stable_sort(_raycasters.begin(), _raycasters.end(), [](const BaseRaycaster* a, const BaseRaycaster* b) {
        return a->SortPriority() > b->SortPriority();
    });
    for (BaseRaycaster* raycaster : _raycasters) {
        raycaster->Raycast(screenPosition, out);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPosition) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPosition, results);
    return results;
}

GameObject* EventSystem::TopmostHit(glm::vec2 position) {
    RaycastAll(position, _hits);
    return _hits.empty() ? nullptr : _hits.front().gameObject;
}

void EventSystem::ProcessInput() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.fingerId != Input::kMouseFingerId) {
            continue;
        }
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.position);
                break;
            case TouchPhase::Moved:
                PointerMove(touch.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerUp(touch.position);
                break;
            case TouchPhase::Canceled:
                PointerCancel();
                break;
        }
        return;
    }
    if (Input::MouseAsTouch()) {
        return;
    }
    glm::vec2 mouse = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        PointerDown(mouse);
    } else if (Input::GetMouseButtonUp(0)) {
        PointerUp(mouse);
    } else if (Input::GetMouseButton(0) && mouse != _pointer.position) {
        PointerMove(mouse);
    }
}

void EventSystem::PointerDown(glm::vec2 position) {
    if (_pointer.pressed) {
        Release(false);
    }
    _pointer.position = position;
    _pointer.delta = glm::vec2(0.0f);
    _pointer.pressPosition = position;
    _pointer.pressed = true;
    _pointer.dragging = false;
    _pointer.eligibleForClick = true;
    GameObject* hit = TopmostHit(position);
    _pointer.pointerEnter = hit;

    GameObject* selectable = FindHandler<Selectable>(hit);
    _selected = selectable != nullptr && selectable->GetComponent<Selectable>()->IsInteractable() ? selectable
                                                                                                  : nullptr;

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    if (press == nullptr) {
        press = FindHandler<IPointerClickHandler>(hit);
    }
    _pointer.pointerPress = press;
    _pointer.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::PointerMove(glm::vec2 position) {
    _pointer.delta = position - _pointer.position;
    _pointer.position = position;
    if (!_pointer.pressed) {
        return;
    }
    GameObject* drag = _pointer.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!_pointer.dragging && glm::distance(position, _pointer.pressPosition) >= _dragThreshold) {
        _pointer.dragging = true;
        _pointer.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
        if (GameObject* press = _pointer.pointerPress.Get(); press != nullptr && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
            _pointer.pointerPress.Reset();
        }
    }
    if (_pointer.dragging) {
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_pointer); });
    }
}

void EventSystem::PointerUp(glm::vec2 position) {
    if (!_pointer.pressed) {
        return;
    }
    if (position != _pointer.position) {
        PointerMove(position);
    }
    Release(true);
}

void EventSystem::PointerCancel() {
    if (_pointer.pressed) {
        Release(false);
    }
}

void EventSystem::Release(bool allowClick) {
    GameObject* hit = allowClick ? TopmostHit(_pointer.position) : nullptr;
    GameObject* press = _pointer.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
    if (allowClick && _pointer.eligibleForClick && press != nullptr &&
        press == FindHandler<IPointerClickHandler>(hit)) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
    }
    if (_pointer.dragging) {
        Execute<IEndDragHandler>(_pointer.pointerDrag.Get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
    }
    _pointer.pressed = false;
    _pointer.dragging = false;
    _pointer.eligibleForClick = false;
    _pointer.pointerPress.Reset();
    _pointer.pointerDrag.Reset();
    _pointer.pointerEnter = hit;
}

}  // namespace Engine::UI
