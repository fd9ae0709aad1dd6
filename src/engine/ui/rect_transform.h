// The rectangle of an interface object, laid out inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (0 left/bottom, 1 right/top); the pivot is a
// fraction of this rectangle. The size is the anchors' span of the parent plus sizeDelta, and the
// pivot sits at the anchors' reference point plus anchoredPosition. When the parent object has no
// RectTransform (a root, or a rectangle under a plain object) the parent rectangle is empty at the origin, so
// a root's size is sizeDelta and its pivot sits at anchoredPosition (the canvas uses that for the screen).
//
// The rectangle drives the transform's local position: every query that works in world space first
// brings the local positions of this object and its ancestors up to date, so code that only sets
// anchors and sizes never has to ask for a layout pass.
#pragma once

#include <array>
#include <string>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/rect.h"
#include "engine/scene/component.h"

namespace Engine::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 value) { _anchorMin = value; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 value) { _anchorMax = value; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 value) { _pivot = value; }
    glm::vec2 AnchoredPosition() const { return {_anchoredPosition.x, _anchoredPosition.y}; }
    void SetAnchoredPosition(glm::vec2 value) { _anchoredPosition = {value.x, value.y, _anchoredPosition.z}; }
    glm::vec3 AnchoredPosition3D() const { return _anchoredPosition; }
    void SetAnchoredPosition3D(glm::vec3 value) { _anchoredPosition = value; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 value) { _sizeDelta = value; }

    // The rectangle in this object's local space, relative to the pivot.
    Rect GetRect() const;
    glm::vec2 Size() const;
    // Keeps the anchors and changes sizeDelta so that the size along axis becomes size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The parent's RectTransform, or null for a root of the interface.
    RectTransform* ParentRect() const;
    // Where the layout puts the pivot, in the parent's local space.
    glm::vec3 LayoutLocalPosition() const;
    // Writes the layout's local position into this transform and every ancestor's.
    void SyncChain() const;
    // Writes the layout's local positions into root and everything under it (before drawing).
    static void SyncHierarchy(RectTransform& root);

    // A new object under `parent` holding a rectangle of `size` centred at `position` (anchors and
    // pivot in the middle), or one filling the parent less `margin` on every side: what every screen
    // builder starts from.
    static RectTransform* CreateCentred(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size);
    static RectTransform* CreateStretched(const std::string& name, Transform* parent, float margin = 0.0f);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    glm::vec3 LocalToWorld(glm::vec3 localPoint) const;
    glm::vec3 WorldToLocal(glm::vec3 worldPoint) const;
    // A point of this object's local space in other's local space.
    glm::vec3 LocalPointTo(const RectTransform& other, glm::vec3 localPoint) const;
    // The interface's world space is screen pixels (see Canvas), so a screen point converts through
    // world space; false when this rectangle is turned edge-on and no point maps back.
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

private:
    // Size() for a parent of parentSize, GetRect() for a size, and LayoutLocalPosition() inside the
    // parent's rectangle (null: no parent).
    glm::vec2 SizeIn(glm::vec2 parentSize) const;
    Rect RectOfSize(glm::vec2 size) const;
    glm::vec3 PositionIn(const Rect* parentRect) const;
    static void SyncChildren(const RectTransform& parent, const Rect& parentRect);

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec3 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine::UI
