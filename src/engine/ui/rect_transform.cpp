// Rectangle layout: sizes from the parent's rectangle, local positions from the anchors and pivot.
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/game_object.h"
#include "engine/ui/component_kinds.h"

namespace Engine::UI {

// Computes rectangles from anchors, pivot and size delta, and writes the resulting local positions
// into the Transforms. Size and position queries climb through ParentRect, while SyncHierarchy
// works the same values out once from the top down. Conversions to and from world space read the
// stored Transform positions, so they call SyncChain first.
RectTransform* RectTransform::CreateCentred(const std::string& name, Transform* parent, glm::vec2 position,
                                            glm::vec2 size) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* RectTransform::CreateStretched(const std::string& name, Transform* parent, float margin) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Full-stretch anchors make the size delta an inset: a margin of 10 in a parent 200 wide gives
    // 200 - 20 = 180.
    rect->SetSizeDelta({-2.0f * margin, -2.0f * margin});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform()->Parent();
    return parent == nullptr ? nullptr : RectOf(*parent->GetGameObject());
}

// Anchors 0.25 and 0.75 in a parent 400 wide with a delta of 20 give 220. When both anchors
// coincide the delta is the size itself.
glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

// The local origin is the pivot: width 100 with pivot 0.25 spans -25 to 75.
Rect RectTransform::RectOfSize(glm::vec2 size) const {
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

// Recurses until a parent has no RectTransform, which counts as size zero, so the topmost
// rectangle is exactly its size delta.
glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    return SizeIn(parent == nullptr ? glm::vec2(0.0f) : parent->Size());
}

Rect RectTransform::GetRect() const {
    return RectOfSize(Size());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    glm::vec2 parentSize = parent == nullptr ? glm::vec2(0.0f) : parent->Size();
    int i = static_cast<int>(axis);
    // SizeIn solved for the delta: a size of 300 in a parent of 400 with anchors half the width
    // apart needs a delta of 100. The Axis value serves as the vector index.
    _sizeDelta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
}

glm::vec3 RectTransform::PositionIn(const Rect* parentRect) const {
    glm::vec2 reference(0.0f);
    if (parentRect != nullptr) {
        // With spread anchors the reference is the point between them at the pivot's fraction. In
        // a parent spanning -200 to 200 with both anchors at 1, an anchored x of -10 lands at 190.
        glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
        reference =
            glm::vec2(parentRect->x, parentRect->y) + glm::vec2(parentRect->width, parentRect->height) * anchor;
    }
    return {reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, _anchoredPosition.z};
}

glm::vec3 RectTransform::LayoutLocalPosition() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return PositionIn(nullptr);
    }
    const Rect parentRect = parent->GetRect();
    return PositionIn(&parentRect);
}

// Stores the position of this object and of each RectTransform ancestor, stopping at the first
// parent without one. It changes Transforms although it is const.
void RectTransform::SyncChain() const {
    if (const RectTransform* parent = ParentRect()) {
        parent->SyncChain();
    }
    GetTransform()->SetLocalPosition(LayoutLocalPosition());
}

void RectTransform::SyncHierarchy(RectTransform& root) {
    root.GetTransform()->SetLocalPosition(root.LayoutLocalPosition());
    SyncChildren(root, root.GetRect());
}

void RectTransform::SyncChildren(const RectTransform& parent, const Rect& parentRect) {
    // Each child's rectangle from its parent's, worked out once on the way down: the same numbers
    // Size() and LayoutLocalPosition() reach by climbing up from every object.
    const Transform* transform = parent.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        // A child without a RectTransform ends the descent on its branch.
        if (auto* child = RectOf(*transform->GetChild(i)->GetGameObject())) {
            child->GetTransform()->SetLocalPosition(child->PositionIn(&parentRect));
            SyncChildren(*child, child->RectOfSize(child->SizeIn({parentRect.width, parentRect.height})));
        }
    }
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    // TransformPoint uses stored positions, so without this the corners would reflect an earlier
    // layout.
    SyncChain();
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    for (glm::vec3& corner : corners) {
        corner = GetTransform()->TransformPoint(corner);
    }
    return corners;
}

glm::vec3 RectTransform::LocalToWorld(glm::vec3 localPoint) const {
    SyncChain();
    return GetTransform()->TransformPoint(localPoint);
}

glm::vec3 RectTransform::WorldToLocal(glm::vec3 worldPoint) const {
    SyncChain();
    return GetTransform()->InverseTransformPoint(worldPoint);
}

glm::vec3 RectTransform::LocalPointTo(const RectTransform& other, glm::vec3 localPoint) const {
    return other.WorldToLocal(LocalToWorld(localPoint));
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    SyncChain();
    // The screen ray runs along +z; meet this rectangle's plane (z = 0 in its local space).
    glm::mat4 toLocal = GetTransform()->WorldToLocalMatrix();
    glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    // The w of 0 leaves translation out, as this is a direction and not a point.
    glm::vec3 direction = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // The rectangle is edge-on to the screen, so the ray never meets its plane; localPoint is left
    // unset.
    if (std::abs(direction.z) < 1e-6f) {
        return false;
    }
    float distance = -origin.z / direction.z;
    glm::vec3 hit = origin + direction * distance;
    localPoint = {hit.x, hit.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    // The order matters: local has a value only once the conversion has succeeded.
    return ScreenPointToLocal(screenPoint, local) && GetRect().Contains(local);
}

}  // namespace Engine::UI
