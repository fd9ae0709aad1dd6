// Where a game object is: its place in the hierarchy (parent, children in order) and its position,
// rotation and scale, local to the parent or in the world. Every game object has exactly one, and a
// transform owns the objects of its children. World values are worked out from the parent chain on
// each call.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Engine {

class GameObject;

class Transform {
public:
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* GetGameObject() const { return &_gameObject; }

    Transform* Parent() const { return _parent; }
    // Moves this object (and everything under it) to the end of parent's children, or to the root
    // level of its scene when parent is null. With worldPositionStays the world position, rotation
    // and scale are kept, else the local ones. Making an object its own ancestor is an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    // True for this transform itself and for every transform under ancestor.
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Throws std::out_of_range for an index outside [0, ChildCount()).
    Transform* GetChild(int index) const;

    // Position among the parent's children (or the scene's roots); later siblings draw over earlier.
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position) { _localPosition = position; }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation) { _localRotation = rotation; }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) { _localScale = scale; }
    // Degrees, in Math::EulerAngles' order and range.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // The product of the local scales up the chain (exact without rotated, unevenly scaled parents).
    glm::vec3 LossyScale() const;

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    // Position, rotation and scale in the parent's space: LocalToWorldMatrix() is the parent's times
    // this, so a walk down the hierarchy can carry the product instead of climbing up for each object.
    glm::mat4 LocalMatrix() const;

    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    // Directions turn with the rotation only, unscaled.
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
    // Vectors turn and stretch with rotation and scale, but do not move with the position.
    glm::vec3 TransformVector(glm::vec3 localVector) const;
    glm::vec3 InverseTransformVector(glm::vec3 worldVector) const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Turns so that Forward() points at worldPoint with Up() as close to worldUp as it can be; no
    // turn when the point is where this transform is.
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

private:
    friend class GameObject;
    friend class LifeCycle;
    friend class Scene;
    friend class SceneManager;

    explicit Transform(GameObject& owner) : _gameObject(owner) {}

    // The list this object's owner keeps it in: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    std::unique_ptr<GameObject> TakeFromOwner();

    GameObject& _gameObject;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

}  // namespace Engine
