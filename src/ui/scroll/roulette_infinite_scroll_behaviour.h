// Turns a horizontal strip into an endless wheel of fortune.
//
// The strip holds three copies of n = UnitCount / 3 distinct items, so the content can always be
// moved by one copy width (BlockWidth) without the player seeing a jump. The wheel spins on after a
// flick, can spin by itself at a set speed, and can be told to come to rest on an item: it then runs
// on at full speed to the first pass of a stop point a little before or after the item, brakes over
// about one more turn, runs the stop callback and eases onto the item.
//
// Positive speed moves the content towards negative x, that is towards higher cells. Only the
// content's anchored x is read and written; dragging itself stays the ScrollRect's.
#pragma once

#include <functional>
#include <limits>

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Utils {

class RouletteInfiniteScrollBehaviour : public Engine::Component,
                                        public Engine::UI::IBeginDragHandler,
                                        public Engine::UI::IEndDragHandler {
public:
    enum class State {
        Dragging = 0,
        FreeSpin = 1,
        ScrollToIndex = 2,
        InfiniteScrolling = 3,
        StopRequested = 4,
        Stopping = 5
    };

    // Frame times are clamped to this outside dragging, so a hitch cannot fling the wheel.
    static constexpr float kSafeMaxTimeDelta = 0.1f;
    // Below this speed a free spin gives way to settling on the nearest cell.
    static constexpr float kMinSpeedToSnap = 20.0f;

    // Raised with the item index (0 .. n - 1) when the wheel rests on an item other than the last reported.
    std::function<void(int)> OnSnapPositionChanged;
    std::function<void()> OnDragStarted;
    float UnitWidth = 350.0f;
    // Cells on the strip: three copies of UnitCount / 3 items.
    int UnitCount = 5;
    float Offset = 0.0f;
    float SnapEasingSpeed = 5.0f;
    // Arrival distance when settling, and the speed below which braking stops.
    float Threshold = 0.5f;
    // Its absolute value is used.
    float InfiniteScrollSpeed = 100.0f;
    float Acceleration = 2.0f;
    float FreeSpinDeceleration = 0.1f;
    // The braking deceleration is (1 + BreakingSoftness) times the one that would stop exactly at
    // the stop point, so the wheel comes to rest somewhat before it.
    float BreakingSoftness = 0.5f;

    float BlockWidth() const { return UnitWidth * static_cast<float>(ItemCount()); }
    State CurrentState() const { return _state; }
    int TargetIndex() const { return _targetIndex; }
    int ScrollTargetIndex() const { return _scrollTargetIndex; }
    float ScrollSpeed() const { return _scrollSpeed; }

    void ScrollToTargetIndex(int index);
    // Spins by itself until told to stop; the scroll view's input stays off until SetScrollRectActive(true).
    void StartInfiniteScrolling();
    void StopInfiniteScrollingAtTargetIndex(int index, std::function<void()> onScrollStopped);
    // index is clamped to the strip and taken modulo the item count; with scrollToClosest the copy
    // nearest to the content becomes the target cell, else the middle copy.
    void SetTargetIndex(int index, bool scrollToClosest);
    void SetScrollRectActive(bool active);
    bool IsScrollRectActive() const;
    // The next arrival reports even when the item is the one reported last.
    void InvalidateCallbackState() { _prevTargetIndex = -1; }
    float GetPositionOfIndex(int index) const { return -UnitWidth * static_cast<float>(index) - Offset; }

    // One frame; Update calls it with the frame time.
    void Step(float deltaSeconds);

    void OnBeginDrag(Engine::UI::PointerEventData& event) override;
    void OnEndDrag(Engine::UI::PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    int ItemCount() const { return UnitCount / 3; }
    Engine::UI::RectTransform* Content() const;
    float ContentX() const;
    void SetContentX(float x);
    float DistanceToStop() const;
    void Settle(float dt);
    void Move(float dt);
    void UpdateSpeed(float dt);
    void UpdateState();
    void ChooseClosestCell();
    void ReportIfChanged();

    State _state = State::ScrollToIndex;
    float _lastDragPosition = 0.0f;
    float _lastDragSpeed = 0.0f;
    int _targetIndex = 0;
    int _prevTargetIndex = 0;
    int _scrollTargetIndex = 0;
    float _scrollSpeed = 0.0f;
    float _stopScrollAt = std::numeric_limits<float>::max();
    float _lastDistanceToStop = 0.0f;
    std::function<void()> _onScrollStopped;
    Engine::UI::ScrollRect* _targetScrollRect = nullptr;
};

}  // namespace Utils
