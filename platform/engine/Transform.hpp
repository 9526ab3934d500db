#pragma once

#include <cstddef>
#include <string_view>

#include "platform/engine/Math.hpp"

namespace engine
{

class GameObject;

// The pose of a scene object: local position, rotation and scale relative to its parent in the object tree
// (GameObject::parent), and the world pose they give. Every object has exactly one, made and freed with it;
// hold the object's ObjectRef, not a pointer to its transform, across frames. Euler angles are in degrees
// (Quaternion::Euler). Main thread only.
class Transform
{
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }

    // The parent's transform, or nullptr for a root object.
    Transform* parent() const;
    // Moves the object under `parent` (nullptr: to the root of its scene); see GameObject::SetParent.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    // The transform of the index-th child, or nullptr.
    Transform* GetChild(std::size_t index) const;
    // As GameObject::Find: "A/B" is child A's first child B.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position) { m_localPosition = position; }
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation) { m_localRotation = rotation; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale) { m_localScale = scale; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 angles) { m_localRotation = Quaternion::Euler(angles); }

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    // The world scale as the product of the scales up the tree (exact without rotations between them).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    // The object's own axes in the world.
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    // A point of this transform's space in the world, and back. A zero scale maps back to 0 on that axis.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Moves the object by `translation`, along its own axes when `relativeToSelf`, else along the world's.
    void Translate(Vector3 translation, bool relativeToSelf = true);

private:
    GameObject* m_gameObject;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one;
};

} // namespace engine
