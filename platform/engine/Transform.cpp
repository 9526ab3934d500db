/*
 * Derives world position, rotation and scale from local values by walking up the parents, and
 * converts world values back to local ones when they are set. The hierarchy belongs to the
 * GameObjects, to which parent, child and path lookups are forwarded. No world value is cached, so
 * a read costs time in proportion to depth.
 */
#include "platform/engine/Transform.hpp"

#include "platform/engine/GameObject.hpp"

namespace engine
{
namespace
{
// A zero scale flattens an axis and cannot be undone; 0 is returned instead of an infinity or NaN.
float SafeDivide(float value, float by)
{
    return by == 0.0F ? 0.0F : value / by;
}
} // namespace

Transform* Transform::parent() const
{
    GameObject* up = m_gameObject->parent();
    return up != nullptr ? &up->transform() : nullptr;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    return m_gameObject->SetParent(newParent != nullptr ? &newParent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const
{
    return m_gameObject->children().size();
}

Transform* Transform::GetChild(std::size_t index) const
{
    const auto& children = m_gameObject->children();
    return index < children.size() ? &children[index]->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    GameObject* found = m_gameObject->Find(path);
    return found != nullptr ? &found->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 point) const
{
    // The order is scale, rotate, then move. With scale 2, no rotation and position x = 10, a
    // point at x = 1 lands at 12.
    Vector3 world = m_localPosition + m_localRotation * Scale(m_localScale, point);
    for (const Transform* up = parent(); up != nullptr; up = up->parent())
    {
        world = up->m_localPosition + up->m_localRotation * Scale(up->m_localScale, world);
    }
    return world;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    const Transform* up = parent();
    // The recursion undoes the outermost parent first, then this level in reverse order: 12 - 10 =
    // 2, and 2 / 2 = 1.
    const Vector3 inParent = up != nullptr ? up->InverseTransformPoint(point) : point;
    const Vector3 turned = Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition);
    return Vector3{SafeDivide(turned.x, m_localScale.x), SafeDivide(turned.y, m_localScale.y),
                   SafeDivide(turned.z, m_localScale.z)};
}

Vector3 Transform::position() const
{
    const Transform* up = parent();
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return up != nullptr ? up->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 world)
{
    const Transform* up = parent();
    m_localPosition = up != nullptr ? up->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const
{
    Quaternion world = m_localRotation;
    for (const Transform* up = parent(); up != nullptr; up = up->parent())
    {
        world = up->m_localRotation * world;
    }
    return world;
}

void Transform::SetRotation(Quaternion world)
{
    const Transform* up = parent();
    m_localRotation = up != nullptr ? Quaternion::Inverse(up->rotation()) * world : world;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate under a rotated child of
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const
{
    Vector3 scale = m_localScale;
    for (const Transform* up = parent(); up != nullptr; up = up->parent())
    {
        scale = Scale(up->m_localScale, scale);
    }
    return scale;
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion worldRotation)
{
    SetPosition(world);
    SetRotation(worldRotation);
}

void Transform::Translate(Vector3 translation, bool relativeToSelf)
{
    // The object's rotation turns a relative move, but its scale does not stretch it.
    SetPosition(position() + (relativeToSelf ? rotation() * translation : translation));
}

} // namespace engine
