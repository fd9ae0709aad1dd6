// A scroll view: content moved inside a viewport by dragging, gliding on after release.
//
// The content must be a child of the viewport (or of something laid out like it), so that a drag's
// movement in the viewport's space is the content's change of anchoredPosition. Bounds are compared
// in the viewport's local space. Clamped movement keeps the content covering the viewport (content
// smaller than the viewport stays where its pivot puts it); Unrestricted lets it go anywhere.
//
// Inertia: while dragging the velocity follows the content's movement per frame; after release the
// content keeps that velocity, which decays by decelerationRate per second (0.135: to about a tenth
// in a second and a half) and stops below 1 pixel per second or at a clamped edge.
//
// Normalised position: 0 shows the left (bottom) end of the content, 1 the right (top) end; with
// content no larger than the viewport it reads 0.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/rect.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace Engine::UI {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    static constexpr float kDefaultDecelerationRate = 0.135f;

    // Not owned; both must live under this object. A null viewport means this object's rectangle.
    RectTransform* Content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType Movement() const { return _movement; }
    void SetMovement(MovementType type) { _movement = type; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // The fraction of velocity left after one second, 0..1.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate);

    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    bool Dragging() const { return _dragging; }

    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    // In the viewport's local space.
    Engine::Rect ViewBounds() const;
    Engine::Rect ContentBounds() const;

    // One frame of movement: inertia after a drag, velocity tracking during one. LateUpdate calls it
    // with the frame time.
    void Step(float deltaSeconds);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    // How far the content, moved by delta, must move back to stay clamped; zero when unrestricted.
    glm::vec2 ClampOffset(glm::vec2 delta) const;
    void MoveContentTo(glm::vec2 anchoredPosition);
    bool PointerInViewport(const PointerEventData& event, glm::vec2& local) const;

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Clamped;
    bool _inertia = true;
    float _decelerationRate = kDefaultDecelerationRate;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
};

}  // namespace Engine::UI
