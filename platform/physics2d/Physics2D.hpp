#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace physics2d
{

struct RaycastHit2D
{
    Collider2D* collider = nullptr;
    engine::Vector2 point;
    float distance = 0;
};

// The trigger colliders of the process and their contacts. Main thread only.
//
// Step (the scene layer runs it after each fixed step's FixedUpdate): takes a snapshot of every collider that
// participates (world centre and extent), finds the overlapping pairs that hold a contact source and, for each
// pair that did not overlap at the previous step, in (lower id, higher id) order, calls OnContactBegin of the
// listeners on the lower one's object, then on the higher one's. A pair is delivered only while both colliders
// still participate, so a collider switched off by an earlier contact of the same step hears no more.
//
// Queries read the snapshot of the last step, skipping colliders that no longer participate. Layer masks have
// bit n for layer n. Colliders are found through a grid of CellSize-unit cells; SetUseGrid(false) makes every
// search brute force (for comparison).
class Physics2D
{
public:
    static constexpr float CellSize = 4.0F;

    static void Step();
    // Colliders within `radius` of `centre` on the mask's layers, in id order.
    static std::vector<Collider2D*> OverlapCircleAll(engine::Vector2 centre, float radius, std::uint32_t layerMask);
    // The nearest collider hit by the segment from `origin` along `direction` (normalised) of `length`, ties by
    // id; a collider holding the origin is hit at distance 0. None for a zero direction.
    static std::optional<RaycastHit2D> Raycast(engine::Vector2 origin, engine::Vector2 direction, float length,
                                               std::uint32_t layerMask);

    static void SetUseGrid(bool useGrid);
    static std::size_t ColliderCount();
    // Pairs overlapping at the last step.
    static std::size_t PairCount();

private:
    friend class Collider2D;
    static std::uint64_t Register(Collider2D& collider);
    static void Unregister(std::uint64_t id);
};

} // namespace physics2d
