/*
 * Runs the wheel as a state machine over the content's anchored x. Step drives it: during a drag
 * it just measures the speed, otherwise it eases onto a cell with Settle or spins with Move, then
 * lets UpdateState pick the next state. A flick goes from Dragging through FreeSpin to
 * ScrollToIndex; a self-driven spin goes from InfiniteScrolling through StopRequested and Stopping
 * to the same end. _targetIndex holds the item, _scrollTargetIndex the cell that shows it in one
 * of the copies.
 */
#include "ui/scroll/roulette_infinite_scroll_behaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/rounding.h"
#include "engine/scene/math.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Utils {

void RouletteInfiniteScrollBehaviour::Awake() {
    _targetScrollRect = GetComponent<Engine::UI::ScrollRect>();
}

void RouletteInfiniteScrollBehaviour::Update() {
    Step(Engine::Time::DeltaTime());
}

Engine::UI::RectTransform* RouletteInfiniteScrollBehaviour::Content() const {
    return _targetScrollRect != nullptr ? _targetScrollRect->Content() : nullptr;
}

float RouletteInfiniteScrollBehaviour::ContentX() const {
    const Engine::UI::RectTransform* content = Content();
    return content != nullptr ? content->AnchoredPosition().x : 0.0f;
}

void RouletteInfiniteScrollBehaviour::SetContentX(float x) {
    if (Engine::UI::RectTransform* content = Content()) {
        content->SetAnchoredPosition({x, content->AnchoredPosition().y});
    }
}

void RouletteInfiniteScrollBehaviour::SetScrollRectActive(bool active) {
    if (_targetScrollRect != nullptr) {
        _targetScrollRect->SetEnabled(active);
    }
}

bool RouletteInfiniteScrollBehaviour::IsScrollRectActive() const {
    return _targetScrollRect != nullptr && _targetScrollRect->Enabled();
}

// With 15 cells n is 5, so index 7 becomes item 2, which cells 2, 7 and 12 show. At x = -2500,
// with cells 350 wide and no offset, these rest at -700, -2450 and -4200, so cell 7 wins.
void RouletteInfiniteScrollBehaviour::SetTargetIndex(int index, bool scrollToClosest) {
    const int n = ItemCount();
    index = std::clamp(index, 0, std::max(UnitCount - 1, 0));
    if (n != 0) {
        index %= n;
    }
    _targetIndex = index;
    if (!scrollToClosest) {
        _scrollTargetIndex = n + index;
        return;
    }
    const float x = ContentX();
    int best = index;
    float bestDistance = std::abs(GetPositionOfIndex(index) - x);
    for (int k = 1; k < 3; ++k) {
        const int cell = index + (k * UnitCount) / 3;
        const float distance = std::abs(GetPositionOfIndex(cell) - x);
        if (distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    _scrollTargetIndex = best;
}

void RouletteInfiniteScrollBehaviour::ScrollToTargetIndex(int index) {
    _state = State::ScrollToIndex;
    SetTargetIndex(index, true);
}

void RouletteInfiniteScrollBehaviour::StartInfiniteScrolling() {
    _state = State::InfiniteScrolling;
    SetScrollRectActive(false);
    _scrollSpeed = 0.0f;
    _stopScrollAt = std::numeric_limits<float>::max();
}

void RouletteInfiniteScrollBehaviour::StopInfiniteScrollingAtTargetIndex(
    int index, std::function<void()> onScrollStopped) {
    SetTargetIndex(index, false);
    _onScrollStopped = std::move(onScrollStopped);
    Engine::Random& random = Engine::Runtime::Current().Random();
    // Between 105 and 140 for a cell 350 wide. That is under half a cell, so the target stays the
    // cell nearest to the stop point.
    const float overshoot = UnitWidth * random.Range(0.3f, 0.4f);
    const bool before = random.Range(0.0f, 1.0f) > 0.5f;
    _stopScrollAt = GetPositionOfIndex(_scrollTargetIndex) + (before ? -overshoot : overshoot);
    _state = State::StopRequested;
    // UpdateState takes a rise above this value as the pass of the stop point, so it has to be
    // measured from the new point; a value left from the old one could look like a pass.
    _lastDistanceToStop = DistanceToStop();
}

// The way still to go towards negative x. With a block of 1750 and a stop at -2500, x = -2000
// gives 500; at x = -2600 the point is 100 behind, so the next pass is 1650 away.
float RouletteInfiniteScrollBehaviour::DistanceToStop() const {
    float d = ContentX() - _stopScrollAt;
    if (d <= 0.0f) {
        d += BlockWidth();
    }
    return d;
}

void RouletteInfiniteScrollBehaviour::Step(float deltaSeconds) {
    if (_state == State::Dragging) {
        const float x = ContentX();
        // A frame without time tells nothing about the speed.
        if (deltaSeconds > 0.0f) {
            // Falling x counts as positive speed, as in Move: from -1000 to -1010 in 0.02 s is
            // 500. The frame time is not clamped here, since the distance was covered in the whole
            // of it.
            _lastDragSpeed = (_lastDragPosition - x) / deltaSeconds;
        }
        _lastDragPosition = x;
        return;
    }
    const float dt = std::min(deltaSeconds, kSafeMaxTimeDelta);
    if (_state == State::ScrollToIndex) {
        Settle(dt);
    } else {
        Move(dt);
    }
    // UpdateState needs the distance of the previous frame, so _lastDistanceToStop is renewed
    // after it.
    UpdateState();
    if (_state != State::ScrollToIndex) {
        _lastDistanceToStop = DistanceToStop();
    }
}

void RouletteInfiniteScrollBehaviour::Settle(float dt) {
    const int n = ItemCount();
    // Bring the target into the middle copy first; the copies look alike, so the jump is unseen.
    if (n > 0) {
        // With 15 cells, targets 2 and 12 both become 7. Content and target shift by the same
        // width, so the distance left to cover stays the same.
        if (_scrollTargetIndex < n) {
            SetContentX(ContentX() - BlockWidth());
            _scrollTargetIndex = n + _scrollTargetIndex % n;
        } else if (_scrollTargetIndex >= (2 * UnitCount) / 3) {
            SetContentX(ContentX() + BlockWidth());
            _scrollTargetIndex = n + _scrollTargetIndex % n;
        }
    }
    const float x = ContentX();
    const float target = GetPositionOfIndex(_scrollTargetIndex);
    // The state stays ScrollToIndex at rest, so this branch runs again each frame, and
    // ReportIfChanged keeps the callback from repeating.
    if (std::abs(x - target) <= Threshold) {
        ReportIfChanged();
        return;
    }
    SetContentX(Engine::Math::Lerp(x, target, SnapEasingSpeed * dt));
}

void RouletteInfiniteScrollBehaviour::Move(float dt) {
    const float distanceBefore = DistanceToStop();
    UpdateSpeed(dt);
    const float block = BlockWidth();
    float p = ContentX() + Offset;
    p -= _scrollSpeed * dt;
    // Keeps p within the middle copy: with a block of 1750, -3510 becomes -1760. Each test shifts
    // by a single copy, so one frame's movement has to stay shorter than a copy.
    if (p >= -block) {
        p -= block;
    }
    if (p <= -2.0f * block) {
        p += block;
    }
    SetContentX(p - Offset);
    // Braking that carried the wheel over the stop point ends there: the distance jumps up by a
    // copy's width once the point is behind.
    if (_state == State::Stopping && DistanceToStop() > distanceBefore) {
        _scrollSpeed = 0.0f;
    }
}

void RouletteInfiniteScrollBehaviour::UpdateSpeed(float dt) {
    switch (_state) {
        case State::InfiniteScrolling:
        case State::StopRequested:
            _scrollSpeed = Engine::Math::Lerp(_scrollSpeed, std::abs(InfiniteScrollSpeed), Acceleration * dt);
            break;
        case State::FreeSpin:
            _scrollSpeed = Engine::Math::Lerp(_scrollSpeed, 0.0f, FreeSpinDeceleration * dt);
            break;
        case State::Stopping: {
            // Passing the stop point is caught by Move, which sees the distance before and after.
            const float d = DistanceToStop();
            // Speed squared over twice the distance is the deceleration that stops exactly at the
            // point. At speed 100 with 1000 to go that is 5, and the default softness raises it to
            // 7.5. The distance is read anew each frame.
            _scrollSpeed -= _scrollSpeed * _scrollSpeed / (2.0f * d) * (1.0f + BreakingSoftness) * dt;
            if (_scrollSpeed <= Threshold) {
                _scrollSpeed = 0.0f;
            }
            break;
        }
        case State::Dragging:
        case State::ScrollToIndex:
            break;
    }
}

void RouletteInfiniteScrollBehaviour::UpdateState() {
    switch (_state) {
        case State::FreeSpin:
            if (std::abs(_scrollSpeed) < kMinSpeedToSnap) {
                ChooseClosestCell();
                _state = State::ScrollToIndex;
                SetTargetIndex(_targetIndex, true);
            }
            return;
        case State::StopRequested:
            // The distance shrinks while the wheel runs on, so a rise since the last frame means
            // the stop point has gone by.
            if (DistanceToStop() <= _lastDistanceToStop) {
                return;
            }
            // Just passed the stop point at full speed: braking starts now.
            _state = State::Stopping;
            [[fallthrough]];
        case State::Stopping:
            if (_scrollSpeed <= 0.0f) {
                // The callback is taken out and the new state set before it runs, so it can start
                // another spin or request another stop without being overwritten here.
                std::function<void()> stopped = std::move(_onScrollStopped);
                _onScrollStopped = nullptr;
                _state = State::ScrollToIndex;
                SetTargetIndex(_targetIndex, true);
                if (stopped) {
                    stopped();
                }
            }
            return;
        case State::Dragging:
        case State::ScrollToIndex:
        case State::InfiniteScrolling:
            return;
    }
}

void RouletteInfiniteScrollBehaviour::ChooseClosestCell() {
    // At x = -1500, with cells 350 wide and no offset, this is 4.29, so cell 4; with n = 3 that
    // cell shows item 1.
    const int nearest = std::abs(Engine::RoundToInt((-ContentX() - Offset) / UnitWidth));
    _scrollTargetIndex = std::clamp(nearest, 0, std::max(UnitCount - 1, 0));
    const int n = ItemCount();
    _targetIndex = n != 0 ? _scrollTargetIndex % n : _scrollTargetIndex;
}

void RouletteInfiniteScrollBehaviour::OnBeginDrag(Engine::UI::PointerEventData&) {
    if (OnDragStarted) {
        OnDragStarted();
    }
    _state = State::Dragging;
    _lastDragPosition = ContentX();
    _lastDragSpeed = 0.0f;
}

void RouletteInfiniteScrollBehaviour::OnEndDrag(Engine::UI::PointerEventData&) {
    _state = State::FreeSpin;
    ChooseClosestCell();
    _scrollSpeed = _lastDragSpeed;
}

void RouletteInfiniteScrollBehaviour::ReportIfChanged() {
    if (_targetIndex == _prevTargetIndex) {
        return;
    }
    _prevTargetIndex = _targetIndex;
    if (OnSnapPositionChanged) {
        const int n = ItemCount();
        OnSnapPositionChanged(n != 0 ? _targetIndex % n : _targetIndex);
    }
}

}  // namespace Utils
