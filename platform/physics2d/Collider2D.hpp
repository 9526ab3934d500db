#pragma once

#include <cstdint>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace physics2d
{

class Collider2D;

// A component that hears the contacts of the colliders on its own object: OnContactBegin once when a pair
// starts to overlap (see Physics2D).
class ContactListener
{
public:
    virtual ~ContactListener() = default;
    virtual void OnContactBegin(Collider2D& own, Collider2D& other) = 0;
};

// A trigger collider on the x-y plane: a shape at the object's world position plus `offset` (rotation is not
// applied; scale is). It takes part while enabled, alive and its object is active in the hierarchy; its layer
// and tag are its object's. A contact source (a moving body) is checked against every other collider each
// step; pairs of two colliders that are not sources are never looked for.
class Collider2D : public engine::Component
{
public:
    enum class Shape : std::uint8_t
    {
        Circle,
        Box,
    };

    Shape shape() const { return m_shape; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool contactSource() const { return m_contactSource; }
    void SetContactSource(bool source) { m_contactSource = source; }
    engine::Vector2 offset() const { return m_offset; }
    void SetOffset(engine::Vector2 offset) { m_offset = offset; }
    // Ids rise in the order colliders are made; they order every result.
    std::uint64_t colliderId() const { return m_colliderId; }
    // Whether it takes part now.
    bool Participates() const;

    // Circle: radius in local units (times the larger of the object's x and y scale). Box: full size in local
    // units (times the object's scale).
    float radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    engine::Vector2 size() const { return m_size; }
    void SetSize(engine::Vector2 size) { m_size = size; }

protected:
    explicit Collider2D(Shape shape) : m_shape(shape) {}
    void Awake() override;
    void OnDestroy() override;

private:
    Shape m_shape;
    bool m_enabled = true;
    bool m_contactSource = false;
    engine::Vector2 m_offset;
    float m_radius = 0.5F;
    engine::Vector2 m_size{1.0F, 1.0F};
    std::uint64_t m_colliderId = 0;
};

class CircleCollider2D final : public Collider2D
{
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
};

class BoxCollider2D final : public Collider2D
{
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
};

} // namespace physics2d
