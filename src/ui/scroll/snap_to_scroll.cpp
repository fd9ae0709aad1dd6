/*
 * Eases the content towards the rest position of _targetIndex on each frame without a drag, and
 * reports the cell on arrival. Releasing a drag makes the nearest cell the target, while
 * SetTargetIndex lets other code choose one; both end in the same easing and report.
 * GetPositionOfIndex and NearestIndex are inverses of each other, so a change to the sign or the
 * offset in one has to be made in the other.
 */
#include "ui/scroll/snap_to_scroll.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/rounding.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Utils {

void SnapToScroll::Awake() {
    _targetScrollRect = GetComponent<Engine::UI::ScrollRect>();
}

void SnapToScroll::Update() {
    Step(Engine::Time::DeltaTime());
}

Engine::UI::RectTransform* SnapToScroll::Content() const {
    return _targetScrollRect != nullptr ? _targetScrollRect->Content() : nullptr;
}

void SnapToScroll::SetTargetIndex(int id) {
    // The inner max keeps the upper bound from falling below the lower one when UnitCount is 0,
    // which std::clamp does not allow.
    _targetIndex = std::clamp(id, 0, std::max(UnitCount - 1, 0));
}

void SnapToScroll::SetScrollRectActive(bool active) {
    if (_targetScrollRect != nullptr) {
        _targetScrollRect->SetEnabled(active);
    }
}

bool SnapToScroll::IsScrollRectActive() const {
    return _targetScrollRect != nullptr && _targetScrollRect->Enabled();
}

bool SnapToScroll::IsHorizontal() const {
    switch (ScrollDirection) {
        case Direction::LeftToRight:
        case Direction::RightToLeft:
            return true;
        case Direction::BottomToTop:
        case Direction::TopToBottom:
            return false;
    }
    throw std::out_of_range("SnapToScroll: unknown scroll direction");
}

float SnapToScroll::GetPositionOfIndex(int index) const {
    switch (ScrollDirection) {
        case Direction::LeftToRight:
        case Direction::TopToBottom:
            return -UnitSize * static_cast<float>(index) - Offset;
        case Direction::RightToLeft:
        case Direction::BottomToTop:
            return UnitSize * static_cast<float>(index) - Offset;
    }
    throw std::out_of_range("SnapToScroll: unknown scroll direction");
}

void SnapToScroll::Step(float deltaSeconds) {
    Engine::UI::RectTransform* content = Content();
    if (_isDragging || content == nullptr) {
        return;
    }
    const int axis = IsHorizontal() ? 0 : 1;
    const glm::vec2 current = content->AnchoredPosition();
    const float target = GetPositionOfIndex(_targetIndex);
    if (std::abs(current[axis] - target) <= Threshold) {
        ReportIfChanged();
        return;
    }
    glm::vec2 goal = current;
    goal[axis] = target;
    // With EasingSpeed 10, a frame of 0.016 s covers 16% of the remaining way. The cap makes a
    // frame longer than 0.1 s land on the target instead of beyond it.
    const float t = std::min(deltaSeconds * EasingSpeed, 1.0f);
    content->SetAnchoredPosition(current + (goal - current) * t);
}

void SnapToScroll::OnBeginDrag(Engine::UI::PointerEventData&) {
    _isDragging = true;
}

void SnapToScroll::OnEndDrag(Engine::UI::PointerEventData&) {
    _isDragging = false;
    Engine::UI::RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    // A target set through SetTargetIndex during the drag is replaced here by the cell nearest to
    // the release.
    SetTargetIndex(NearestIndex(content->AnchoredPosition()[IsHorizontal() ? 0 : 1]));
}

int SnapToScroll::NearestIndex(float coordinate) const {
    if (UnitSize == 0.0f) {
        return 0;
    }
    // The cell whose own position is nearest: cell i sits at -UnitSize * i - Offset, or at
    // UnitSize * i - Offset for the two reversed directions. An overscroll past either end gives an
    // index outside the strip, which SetTargetIndex clamps to the end cell.
    const float index = (coordinate + Offset) / UnitSize;
    // With UnitSize 350 and no offset, a coordinate of -800 gives -2.29, so cell 2 for
    // LeftToRight.
    switch (ScrollDirection) {
        case Direction::LeftToRight:
        case Direction::TopToBottom:
            return Engine::RoundToInt(-index);
        case Direction::RightToLeft:
        case Direction::BottomToTop:
            return Engine::RoundToInt(index);
    }
    throw std::out_of_range("SnapToScroll: unknown scroll direction");
}

void SnapToScroll::ReportIfChanged() {
    if (_targetIndex == _prevTargetIndex) {
        return;
    }
    // Stored before the callback runs, so a call to InvalidateCallbackState from inside it is not
    // undone. Both indices start at 0, so a first rest on cell 0 goes unreported.
    _prevTargetIndex = _targetIndex;
    if (OnSnapPositionChanged) {
        OnSnapPositionChanged(_targetIndex);
    }
}

}  // namespace Utils
