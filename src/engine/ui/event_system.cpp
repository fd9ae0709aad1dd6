// Hit testing and the pointer's event sequence.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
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

// Turns pointer presses, moves and releases into down, up, click and drag calls on scene objects.
// A press hit-tests the canvases and then the other raycasters, walks up from the front hit to
// find the objects that handle each event, and remembers them in that pointer's record for the
// moves and the release that follow. Hit tests refill scratch lists held by the event system. A
// normal release, a cancel, a new press on a held pointer and disabling the system go through one
// release step, which clears the record.
struct EnabledEventSystems {
    std::vector<EventSystem*> systems;
};

std::vector<EventSystem*>& EnabledSystems() {
    return Runtime::Current().Registry<EnabledEventSystems>().systems;
}

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        // The pointer handler interfaces do not derive from Component, so it takes a dynamic_cast
        // to cross over to them. An object whose only handler is disabled does not count, and the
        // search moves on to its parent.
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
    // The starting count leaves out components added during the calls; the loop also checks the
    // live count, because a handler may remove some.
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

// The system enabled last wins: with A enabled and then B, this gives B, and A again once B is
// disabled.
EventSystem* EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().back();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

// Leaves the list first, then ends every held press without a click, so that pressed or dragged
// objects still get their up and end-drag calls.
void EventSystem::OnDisable() {
    auto& systems = EnabledSystems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    for (PointerEventData& pointer : _pointers) {
        if (pointer.pressed) {
            Release(pointer, false);
        }
    }
}

void EventSystem::Update() {
    if (_readsInput) {
        ProcessInput();
    }
}

// Fills out front to back, since TopmostHit takes the first entry as the hit. Whatever out held
// before is dropped.
void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& out) {
    out.clear();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (!canvas->IsRootCanvas()) {
            continue;  // hit through its root canvas
        }
        canvas->Refresh();
        canvas->CollectGraphics(_graphics);
        // Walked backwards, so the graphic collected last is listed first within its canvas.
        for (auto it = _graphics.rbegin(); it != _graphics.rend(); ++it) {
            Graphic* graphic = *it;
            const RectTransform* rect = graphic->Rect();
            // The group check climbs the object's ancestors, so it runs only for graphics that
            // passed the flag and rectangle tests.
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
    // Sorts the copy, leaving the registered list in its own order. Higher priority goes first and
    // ties keep their order: priorities 0, 5, 0 become 5, then the two zeros as they were.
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

const PointerEventData& EventSystem::Pointer(int pointerId) const {
    // Static, so the reference returned for an invalid id stays valid after the call.
    static const PointerEventData kNone{};
    return IsValidPointerId(pointerId) ? _pointers[static_cast<std::size_t>(pointerId)] : kNone;
}

std::array<PointerEventData, EventSystem::kMaxPointers> EventSystem::FreshPointers() {
    std::array<PointerEventData, kMaxPointers> pointers{};
    for (int id = 0; id < kMaxPointers; ++id) {
        // Each record carries its own index as its id, which is what lets Find and Pointer index
        // the array directly by id.
        pointers[static_cast<std::size_t>(id)].pointerId = id;
    }
    return pointers;
}

PointerEventData* EventSystem::Find(int pointerId) {
    return IsValidPointerId(pointerId) ? &_pointers[static_cast<std::size_t>(pointerId)] : nullptr;
}

void EventSystem::ProcessInput() {
    bool touchZero = false;
    for (const Touch& touch : Input::Touches()) {
        // The mouse shares its pointer id with one finger. When that finger appears in this
        // frame's touches, the mouse is skipped below, so that one pointer is not driven twice.
        touchZero = touchZero || touch.fingerId == kMousePointerId;
        switch (touch.phase) {
            case TouchPhase::Began:
                OnPress(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                OnMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                OnRelease(touch.fingerId, touch.position);
                break;
            case TouchPhase::Canceled:
                OnCancel(touch.fingerId);
                break;
        }
    }
    if (touchZero || Input::MouseAsTouch()) {
        return;
    }
    glm::vec2 mouse = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        OnPress(kMousePointerId, mouse);
    } else if (Input::GetMouseButtonUp(0)) {
        OnRelease(kMousePointerId, mouse);
    } else if (Input::GetMouseButton(0) && mouse != Pointer(kMousePointerId).position) {
        // Reached only while the button is held and the position differs from the recorded one, so
        // a mouse held still sends no moves.
        OnMove(kMousePointerId, mouse);
    }
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
    PointerEventData* found = Find(pointerId);
    if (found == nullptr) {
        return;
    }
    PointerEventData& pointer = *found;
    if (pointer.pressed) {
        // The earlier press never got its release, so it is closed here, without a click, before
        // its record is overwritten.
        Release(pointer, false);
    }
    pointer.position = position;
    pointer.delta = glm::vec2(0.0f);
    pointer.pressPosition = position;
    pointer.pressed = true;
    pointer.dragging = false;
    pointer.eligibleForClick = true;
    GameObject* hit = TopmostHit(position);
    pointer.pointerEnter = hit;

    GameObject* selectable = FindHandler<Selectable>(hit);
    // Each press sets the selection anew: one on empty space, or on a selectable that is not
    // interactable, clears it.
    _selected = selectable != nullptr && selectable->GetComponent<Selectable>()->IsInteractable() ? selectable
                                                                                                  : nullptr;

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    // An object that handles only clicks gets no down call, but it must be remembered as pressed
    // or Release could not match it for the click.
    if (press == nullptr) {
        press = FindHandler<IPointerClickHandler>(hit);
    }
    pointer.pointerPress = press;
    pointer.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
    PointerEventData* found = Find(pointerId);
    if (found == nullptr) {
        return;
    }
    PointerEventData& pointer = *found;
    // Must come before the position is overwritten: from (100, 100) to (106, 108) the delta is (6,
    // 8). Both are updated even when the pointer is not pressed.
    pointer.delta = position - pointer.position;
    pointer.position = position;
    if (!pointer.pressed) {
        return;
    }
    GameObject* drag = pointer.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    // Measured from the press point, not from the last move, so slow small moves add up. With a
    // threshold of 10, a press at (100, 100) starts to drag at (106, 108), exactly 10 away.
    if (!pointer.dragging && glm::distance(position, pointer.pressPosition) >= _dragThreshold) {
        pointer.dragging = true;
        pointer.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
        // When another object takes over the drag, the pressed one gets its up call now. Resetting
        // it keeps Release from sending a second one.
        if (GameObject* press = pointer.pointerPress.Get(); press != nullptr && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
            pointer.pointerPress.Reset();
        }
    }
    if (pointer.dragging) {
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer); });
    }
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
    PointerEventData* pointer = Find(pointerId);
    if (pointer == nullptr || !pointer->pressed) {
        return;
    }
    // A release at a new position counts as a move first, so it can still pass the drag threshold
    // and thereby rule out the click.
    if (position != pointer->position) {
        PointerMove(pointerId, position);
    }
    Release(*pointer, true);
}

// Sends the up call, and the end of a drag if one is running, but never a click. A pointer that is
// not pressed is left alone.
void EventSystem::PointerCancel(int pointerId) {
    PointerEventData* pointer = Find(pointerId);
    if (pointer != nullptr && pointer->pressed) {
        Release(*pointer, false);
    }
}

// Calls up, then click, then end drag. Without allowClick there is no hit test, and the pointer
// ends up over nothing.
void EventSystem::Release(PointerEventData& pointer, bool allowClick) {
    GameObject* hit = allowClick ? TopmostHit(pointer.position) : nullptr;
    GameObject* press = pointer.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    // The pressed object must also be the nearest click handler under the release point. Pressing
    // a button and releasing over a child that handles no clicks still finds the button; releasing
    // outside it does not.
    if (allowClick && pointer.eligibleForClick && press != nullptr &&
        press == FindHandler<IPointerClickHandler>(hit)) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    }
    if (pointer.dragging) {
        Execute<IEndDragHandler>(pointer.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    }
    // Cleared only after the calls above, so that the handlers still see the pointer as pressed,
    // and as dragging if it was.
    pointer.pressed = false;
    pointer.dragging = false;
    pointer.eligibleForClick = false;
    pointer.pointerPress.Reset();
    pointer.pointerDrag.Reset();
    pointer.pointerEnter = hit;
}

}  // namespace Engine::UI
