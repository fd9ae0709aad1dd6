// The base of the layout groups: padding, spacing and the alignment of the children as a block.
//
// A layout group places its active children that have a RectTransform when the canvas refreshes,
// before drawing and before ray casts. It pins each child's anchors and pivot position to its own top
// left corner, so a child's sizeDelta is its size and the group decides its anchoredPosition.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.h"

namespace Engine::UI {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Where the block of children sits when it is smaller than the group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left .. 1 right, and 0 upper .. 1 lower.
glm::vec2 AlignmentFraction(TextAnchor anchor);

class LayoutGroup : public Component {
public:
    Padding GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }

    // Places the children now.
    virtual void ApplyLayout() = 0;

protected:
    // Active children with a RectTransform, in sibling order, into out (cleared first).
    void CollectChildren(std::vector<RectTransform*>& out) const;
    // Puts child's top-left corner at (x, y) below and right of this group's top-left corner.
    static void PlaceAt(RectTransform& child, float x, float y);
    RectTransform* OwnRect() const;

    // Reused by every pass, so a steady frame does not allocate.
    mutable std::vector<RectTransform*> _children;

private:
    Padding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace Engine::UI
