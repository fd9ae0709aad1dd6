// Turns the pointer into interface events: down, up, click, begin drag, drag and end drag, on the
// topmost object hit that receives ray casts, and remembers the selected object.
//
// A graphic receives ray casts when it is active and enabled, its raycast target flag is on, the
// point is inside its rectangle and inside every RectMask2D above it, and every interaction group
// above it blocks ray casts. Hits are
// ordered topmost first: the canvas with the higher sort order first, then reverse drawing order.
// After every interface hit come the hits of the enabled ray casters (BaseRaycaster: the world's
// colliders under a camera), by caster priority, each nearest first; so the interface wins a tap
// over a 3D object behind it.
// Layers are not filtered: interface objects live on GameObject::kUiLayer by convention only.
//
// An event goes to the first object, from the hit object up through its ancestors, with an active
// and enabled component implementing that event's handler. A click needs the down and the up to land
// on the same click target with no drag between; a drag begins once a pressed pointer has moved
// DragThreshold() pixels from where it went down, and only when something under it handles drags.
// When the drag goes to another object than the press (a button in a scroll view), the press gets
// its up at once and no click follows.
//
// Every finger is a pointer of its own, keyed by its finger id: touch 0 (also the left mouse button
// on the desktop, or the mouse itself when it is not reported as a touch) and the platform's fingers
// 1 and up. Each has its own press, drag and click; two fingers can press two buttons at once. Ids
// outside 0 .. kMaxPointers - 1 are ignored. The selected object is the event system's, set by the
// latest press. As a component it reads Engine::Input in its Update; with SetReadsInput(false)
// whoever owns it calls ProcessInput() or the Pointer* calls (without an id: pointer 0).
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace Engine::UI {

class BaseRaycaster;
class Graphic;

class EventSystem : public Component {
public:
    // Enough for a finger's wobble on a phone screen; less turns taps into drags.
    static constexpr float kDefaultDragThreshold = 10.0f;
    // Touch 0, which is also the mouse.
    static constexpr int kMousePointerId = 0;
    // The mouse and up to fifteen fingers; the platform reports ten at most.
    static constexpr int kMaxPointers = 16;
    static constexpr bool IsValidPointerId(int pointerId) { return pointerId >= 0 && pointerId < kMaxPointers; }

    // The most recently enabled event system that is still enabled; null when none is.
    static EventSystem* Current();

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    bool ReadsInput() const { return _readsInput; }
    void SetReadsInput(bool value) { _readsInput = value; }

    GameObject* CurrentSelected() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { _selected = object; }

    // Every object hit at a screen point, topmost first, into out (cleared first).
    void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& out);
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition);

    // Reads this frame's touches, and the mouse button when it is no touch, from Engine::Input, and
    // hands each to OnPress / OnMove / OnRelease / OnCancel.
    void ProcessInput();
    void PointerDown(glm::vec2 position) { PointerDown(kMousePointerId, position); }
    void PointerMove(glm::vec2 position) { PointerMove(kMousePointerId, position); }
    void PointerUp(glm::vec2 position) { PointerUp(kMousePointerId, position); }
    // The pointer is gone without a release (a cancelled touch): ups and end of drag, no click.
    void PointerCancel() { PointerCancel(kMousePointerId); }
    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    void PointerCancel(int pointerId);

    // The state of one pointer; an id outside the valid range reads as a pointer that is not pressed.
    const PointerEventData& Pointer(int pointerId = kMousePointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // What ProcessInput does with each pointer's phase; an input module that filters overrides them.
    virtual void OnPress(int pointerId, glm::vec2 position) { PointerDown(pointerId, position); }
    virtual void OnMove(int pointerId, glm::vec2 position) { PointerMove(pointerId, position); }
    virtual void OnRelease(int pointerId, glm::vec2 position) { PointerUp(pointerId, position); }
    virtual void OnCancel(int pointerId) { PointerCancel(pointerId); }

private:
    GameObject* TopmostHit(glm::vec2 position);
    void Release(PointerEventData& pointer, bool allowClick);
    PointerEventData* Find(int pointerId);
    static std::array<PointerEventData, kMaxPointers> FreshPointers();

    float _dragThreshold = kDefaultDragThreshold;
    bool _readsInput = true;
    ObjectHandle<GameObject> _selected;
    std::array<PointerEventData, kMaxPointers> _pointers = FreshPointers();
    // Reused by each ray cast, so a steady frame does not allocate.
    std::vector<Graphic*> _graphics;
    std::vector<RaycastResult> _hits;
    std::vector<BaseRaycaster*> _raycasters;
};

}  // namespace Engine::UI
