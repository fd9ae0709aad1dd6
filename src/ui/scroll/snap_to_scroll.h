// Lets the player drag a strip of equal cells and, on release, eases the strip so that the nearest
// cell rests exactly in place, reporting that cell's index.
//
// Attach it next to the ScrollRect whose content is the strip. It only reads and writes the
// content's anchored position along the scroll axis (x for the horizontal directions, y for the
// vertical ones); dragging and inertia stay the ScrollRect's.
#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Utils {

class SnapToScroll : public Engine::Component,
                     public Engine::UI::IBeginDragHandler,
                     public Engine::UI::IEndDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    // Raised with the cell index when the strip comes to rest on a cell other than the last reported.
    std::function<void(int)> OnSnapPositionChanged;
    float UnitSize = 350.0f;
    int UnitCount = 5;
    float Offset = 0.0f;
    float EasingSpeed = 10.0f;
    // Distance at which the strip counts as arrived.
    float Threshold = 0.1f;
    Direction ScrollDirection = Direction::LeftToRight;

    int TargetIndex() const { return _targetIndex; }
    // Clamped to the cells that exist.
    void SetTargetIndex(int id);
    void SetScrollRectActive(bool active);
    bool IsScrollRectActive() const;
    // The next arrival reports even when the cell is the one reported last.
    void InvalidateCallbackState() { _prevTargetIndex = -1; }
    // The content coordinate along the scroll axis at which cell index rests; throws
    // std::out_of_range for a direction that is none of the four.
    float GetPositionOfIndex(int index) const;

    // One frame of easing; Update calls it with the frame time.
    void Step(float deltaSeconds);

    void OnBeginDrag(Engine::UI::PointerEventData& event) override;
    void OnEndDrag(Engine::UI::PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::UI::RectTransform* Content() const;
    bool IsHorizontal() const;
    // The cell nearest to a content coordinate on the scroll axis, before clamping.
    int NearestIndex(float coordinate) const;
    void ReportIfChanged();

    int _targetIndex = 0;
    int _prevTargetIndex = 0;
    Engine::UI::ScrollRect* _targetScrollRect = nullptr;
    bool _isDragging = false;
};

}  // namespace Utils
