// Dragging, clamping, inertia and normalised position of a scroll view.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/math.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {

// Below this speed (pixels per second) the glide is over.
constexpr float kStopSpeed = 1.0f;
// How quickly the tracked drag velocity follows the latest frame's movement, per second.
constexpr float kVelocityFollowRate = 10.0f;

// Corners as vectors, so the clamping and scrolling code can index them by axis (0 horizontal, 1
// vertical).
struct Bounds {
    glm::vec2 min;
    glm::vec2 max;
};

Bounds ToBounds(const Engine::Rect& r) {
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

}  // namespace

// Can still be null when no viewport is set and this object has no RectTransform, so callers check
// the result.
RectTransform* ScrollRect::Viewport() const {
    return _viewport != nullptr ? _viewport : GetComponent<RectTransform>();
}

void ScrollRect::SetDecelerationRate(float rate) {
    // A rate above 1 would make the glide speed up in Step() instead of dying away.
    _decelerationRate = Math::Clamp01(rate);
}

Engine::Rect ScrollRect::ViewBounds() const {
    const RectTransform* viewport = Viewport();
    return viewport == nullptr ? Engine::Rect() : viewport->GetRect();
}

Engine::Rect ScrollRect::ContentBounds() const {
    const RectTransform* viewport = Viewport();
    if (_content == nullptr || viewport == nullptr) {
        return {};
    }
    // The box around all four corners, so rotated or scaled content is still measured correctly
    // along the viewport's axes. The infinite starting values are replaced by the first corner.
    glm::vec2 min(INFINITY), max(-INFINITY);
    for (glm::vec3 corner : _content->GetWorldCorners()) {
        glm::vec3 local = viewport->WorldToLocal(corner);
        min = glm::min(min, glm::vec2(local));
        max = glm::max(max, glm::vec2(local));
    }
    return Engine::Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}

// Works on each enabled axis by itself. With a view of 0..100, content at 10..210 leaves a gap at
// the low end and gets -10; content at -150..50 leaves one at the high end and gets +50.
glm::vec2 ScrollRect::ClampOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (_movement == MovementType::Unrestricted || _content == nullptr) {
        return offset;
    }
    Bounds view = ToBounds(ViewBounds());
    Bounds content = ToBounds(ContentBounds());
    glm::vec2 pivot = _content->Pivot();
    bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        float min = content.min[axis] + delta[axis];
        float max = content.max[axis] + delta[axis];
        // Content smaller than the view counts as view-sized around its pivot, so it stays put.
        float excess = (view.max[axis] - view.min[axis]) - (max - min);
        // With a view of 0..100, content at 20..60 and pivot 0.5, the excess is 60, so the content
        // counts as -10..90 and the offset is +10, which centres it at 30..70.
        if (excess > 0.0f) {
            min -= excess * pivot[axis];
            max += excess * (1.0f - pivot[axis]);
        }
        // The content is now at least as wide as the view, so it can't leave a gap at both ends
        // and one correction is enough.
        if (min > view.min[axis]) {
            offset[axis] = view.min[axis] - min;
        } else if (max < view.max[axis]) {
            offset[axis] = view.max[axis] - max;
        }
    }
    return offset;
}

// The caller must have checked that _content is set. A disabled axis keeps its current position.
void ScrollRect::MoveContentTo(glm::vec2 anchoredPosition) {
    glm::vec2 current = _content->AnchoredPosition();
    if (!_horizontal) {
        anchoredPosition.x = current.x;
    }
    if (!_vertical) {
        anchoredPosition.y = current.y;
    }
    _content->SetAnchoredPosition(anchoredPosition);
}

// View 0..100 and content -50..250 hide 200 units, 50 of them below the view, so the result is
// 0.25. It can leave 0..1 when movement is unrestricted.
float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view = ToBounds(ViewBounds());
    Bounds content = ToBounds(ContentBounds());
    float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
    if (hidden <= 0.0f) {
        return 0.0f;
    }
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    if (_content == nullptr) {
        return;
    }
    Bounds view = ToBounds(ViewBounds());
    Bounds content = ToBounds(ContentBounds());
    float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
    if (hidden <= 0.0f) {
        return;
    }
    // The reverse of NormalizedPosition(): 0.25 with 200 hidden puts the content's low edge 50
    // below the view's, and the content shifts by the difference from where that edge is now.
    float wantedMin = view.min[axis] - Math::Clamp01(value) * hidden;
    glm::vec2 position = _content->AnchoredPosition();
    position[axis] += wantedMin - content.min[axis];
    _content->SetAnchoredPosition(position);
    // Keeps the jump out of the velocity that Step() derives from the change in position.
    _previousPosition = position;
}

// True when the point converts to the viewport's space, not only when it lies inside the
// rectangle, so a drag goes on after the pointer leaves the viewport.
bool ScrollRect::PointerInViewport(const PointerEventData& event, glm::vec2& local) const {
    const RectTransform* viewport = Viewport();
    return viewport != nullptr && viewport->ScreenPointToLocal(event.position, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    // From where the finger went down, not where it crossed the drag threshold: the content stays
    // under the finger instead of lagging behind it by the threshold.
    const RectTransform* viewport = Viewport();
    if (_content == nullptr || viewport == nullptr ||
        !viewport->ScreenPointToLocal(event.pressPosition, _pointerStart)) {
        return;
    }
    _contentStart = _content->AnchoredPosition();
    _previousPosition = _contentStart;
    // Grabbing the content stops a glide still under way.
    _velocity = glm::vec2(0.0f);
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    glm::vec2 pointer;
    if (!_dragging || _content == nullptr || !PointerInViewport(event, pointer)) {
        return;
    }
    // Measured from the start of the drag, not added up event by event. If the edge stops the
    // content at 50 while the pointer has moved 80, the content stays there until the pointer is
    // back below 50.
    glm::vec2 wanted = _contentStart + (pointer - _pointerStart);
    MoveContentTo(wanted);
    glm::vec2 moved = _content->AnchoredPosition();
    // The move is already applied, so ClampOffset() measures the new bounds and needs no further
    // delta.
    _content->SetAnchoredPosition(moved + ClampOffset(glm::vec2(0.0f)));
}

// The velocity is kept on purpose: the next Step() glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    Step(Time::DeltaTime());
}

void ScrollRect::Step(float deltaSeconds) {
    // A zero frame time would divide by zero in the velocity below.
    if (_content == nullptr || deltaSeconds <= 0.0f) {
        return;
    }
    glm::vec2 position = _content->AnchoredPosition();
    if (_dragging) {
        if (_inertia) {
            glm::vec2 frameVelocity = (position - _previousPosition) / deltaSeconds;
            // Smooths out uneven frames. At 0.02 s the factor is 0.2, so 10 pixels in one frame
            // (500 per second) raise a velocity of 0 to 100; from 0.1 s on the latest frame counts
            // fully.
            float follow = std::min(1.0f, deltaSeconds * kVelocityFollowRate);
            _velocity += (frameVelocity - _velocity) * follow;
        }
    } else if (_velocity != glm::vec2(0.0f)) {
        if (!_inertia) {
            _velocity = glm::vec2(0.0f);
        } else {
            // The power makes the decay independent of the frame rate: at 0.135, half a second
            // leaves about 0.367, and two such steps leave 0.135.
            _velocity *= std::pow(_decelerationRate, deltaSeconds);
            for (int axis = 0; axis < 2; ++axis) {
                if (std::abs(_velocity[axis]) < kStopSpeed) {
                    _velocity[axis] = 0.0f;
                }
            }
            MoveContentTo(position + _velocity * deltaSeconds);
            glm::vec2 offset = ClampOffset(glm::vec2(0.0f));
            for (int axis = 0; axis < 2; ++axis) {
                // Only the axis that hit its edge stops; the other glides on.
                if (offset[axis] != 0.0f) {
                    _velocity[axis] = 0.0f;
                }
            }
            _content->SetAnchoredPosition(_content->AnchoredPosition() + offset);
        }
    }
    // Recorded on every step, dragging or not, so the next difference covers one frame only.
    _previousPosition = _content->AnchoredPosition();
}

}  // namespace Engine::UI
