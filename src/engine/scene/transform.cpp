// Where a game object is: hierarchy place, local and world position, rotation and scale.
#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

// A parent scaled to (nearly) nothing along an axis cannot give back a world scale along it.
float DivideScale(float world, float parent) {
    // World 6 under parent 2 gives 3, and under parent -2 gives -3; under parent 0 it comes back
    // as 6, not infinity.
    return std::abs(parent) > 1e-12f ? world / parent : world;
}

}  // namespace

// Defaulted here because destroying _children needs the complete GameObject, which the header only
// forward-declares.
Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Leaves before anything is detached, so naming the current parent again keeps the sibling
    // order.
    if (parent == _parent) {
        return;
    }
    // IsChildOf also matches the transform itself, so this one test covers both itself and its
    // descendants. A cycle would make every walk up the parents endless.
    if (parent != nullptr && parent->IsChildOf(this)) {
        throw std::invalid_argument("SetParent: '" + _gameObject.Name() + "' cannot go under itself");
    }
    // World values come from the parent chain, so they must be read before TakeFromOwner clears
    // _parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    Scene* scene = _gameObject.GetScene();

    // Between the two lists, this local pointer is the object's only owner. _parent is already
    // null here, which is why the root branch does not set it.
    std::unique_ptr<GameObject> self = TakeFromOwner();
    if (parent != nullptr) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        scene->AdoptRoot(std::move(self));
    }

    if (worldPositionStays) {
        // The setters convert through the new _parent: world x 12 under an unturned, unscaled
        // parent at x 10 becomes local x 2.
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        _localScale = {DivideScale(scale.x, parentScale.x), DivideScale(scale.y, parentScale.y),
                       DivideScale(scale.z, parentScale.z)};
    }
    // Comes last, so it sees the new parent and the final local values.
    _gameObject.RefreshActiveState();
}

Transform* Transform::Root() {
    Transform* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform and stops before comparing null, so a null ancestor gives
    // false.
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range("'" + _gameObject.Name() + "' has no child " + std::to_string(index));
    }
    return _children[static_cast<std::size_t>(index)]->GetTransform();
}

// Hands out the owner's actual list, so callers reorder or erase in place. The scene pointer is
// consulted only for objects without a parent.
std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() const {
    if (_parent != nullptr) {
        return _parent->_children;
    }
    if (_gameObject._scene == nullptr) {
        throw std::logic_error("'" + _gameObject.Name() + "' belongs to no scene");
    }
    return _gameObject._scene->_roots;
}

// No index is stored: the list is searched by address, at a cost that grows with the number of
// siblings.
int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &_gameObject) {
            return static_cast<int>(i);
        }
    }
    throw std::logic_error("'" + _gameObject.Name() + "' is missing from its parent's list");
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    const int from = GetSiblingIndex();
    // The object itself is in the list, so the upper bound is at least 0, as std::clamp requires.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to) {
        // In [A, B, C, D], moving 0 to 2 rotates the first three left by one: [B, C, A, D].
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        // Moving 3 to 1 brings D to the front of [B, C, D]: [A, D, B, C].
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

std::unique_ptr<GameObject> Transform::TakeFromOwner() {
    auto& siblings = SiblingList();
    const auto at = siblings.begin() + GetSiblingIndex();
    // Moved out before the erase, which would otherwise destroy the object. The caller must give
    // the result a new owner, since dropping it destroys the whole subtree.
    std::unique_ptr<GameObject> self = std::move(*at);
    siblings.erase(at);
    _parent = nullptr;
    return self;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return Math::EulerAngles(_localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    _localRotation = Math::Euler(degrees);
}

glm::vec3 Transform::Position() const {
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    // Undoes Position(): with an unturned parent at x 10 scaled by 2, world x 16 becomes local x
    // 3.
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
    // The parent's rotation stands on the left, so the local turn applies first; SetRotation
    // cancels it from the same side.
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    _localRotation = _parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation;
}

glm::vec3 Transform::EulerAngles() const {
    return Math::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Math::Euler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale;
}

glm::mat4 Transform::LocalMatrix() const {
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), _localPosition);
    // A point is scaled, then turned, then moved: (1, 0, 0) with scale 2, 90 degrees about Z and
    // position (5, 0, 0) ends at (5, 2, 0).
    return glm::scale(translation * glm::mat4_cast(_localRotation), _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    // The w of 1 lets the translation act; TransformVector passes 0 to leave it out.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Transform::TransformVector(glm::vec3 localVector) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localVector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(glm::vec3 worldVector) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldVector, 0.0f));
}

glm::vec3 Transform::Forward() const {
    return Math::Forward(Rotation());
}
glm::vec3 Transform::Right() const {
    return Math::Right(Rotation());
}
glm::vec3 Transform::Up() const {
    return Math::Up(Rotation());
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    const glm::vec3 direction = worldPoint - Position();
    // A zero direction gives LookRotation nothing to aim along, so the current rotation stays.
    if (Math::Normalize(direction) == glm::vec3(0.0f)) {
        return;
    }
    // The direction is in world space, so SetRotation takes the parent's turn out again.
    SetRotation(Math::LookRotation(direction, worldUp));
}

}  // namespace Engine
