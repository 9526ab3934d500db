/*
 * Finds which trigger colliders overlap and tells their listeners when a pair starts to touch.
 * Step copies the participating colliders into a snapshot, sorts them into grid cells, tests each
 * contact source against its neighbours and compares the pairs with those of the step before.
 * Overlap and ray queries read the same snapshot, so a shape moved since the last Step is still
 * found at its old place, while Participates is asked afresh for each hit. The state is one shared
 * World without a lock, so calls must not run at the same time.
 */
#include "platform/physics2d/Physics2D.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/engine/Exception.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace physics2d
{
namespace
{

// A query or shape spanning more cells than this is searched brute force (or kept in the large list).
constexpr std::int64_t MaxCells = 4096;
constexpr float MaxCoordinate = 1.0e8F;
// 262144 cells, for example 512 by 512; it bounds the size of cellStart, which has a slot for
// every cell, empty or not.
constexpr std::int64_t MaxGridCells = 1 << 18;

// A collider's world-space shape frozen at the last Step. The overlap tests read this copy, not
// the objects, so listeners that move things do not change the pairs of the step under way.
struct Snap
{
    std::uint64_t id = 0;
    // Cleared when the collider goes (Unregister), so never a freed one.
    Collider2D* collider = nullptr;
    std::uint32_t layerBit = 0;
    Collider2D::Shape shape = Collider2D::Shape::Circle;
    bool source = false;
    float cx = 0, cy = 0;
    float radius = 0;     // circle
    // For a circle both hold the radius, so the bounds are worked out the same way for both
    // shapes.
    float hx = 0, hy = 0; // box half extents
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Both ends are included: x0 = 2 and x1 = 4 span three columns. Count works in 64 bits because the
// product of two wide spans can exceed 32.
struct CellRange
{
    std::int32_t x0, y0, x1, y1;
    std::int64_t Count() const { return (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1); }
};

inline std::int32_t CellOf(float value)
{
    // floor(value / CellSize) without a library call; the clamp keeps it in range (and sends NaN to the low end).
    const float scaled = std::max(-MaxCoordinate, std::min(value, MaxCoordinate)) * (1.0F / Physics2D::CellSize);
    // The cast rounds toward zero, which is one too high for negative fractions: -1.5 becomes -1,
    // which is greater than -1.5, so the result is -2.
    const auto truncated = static_cast<std::int32_t>(scaled);
    return static_cast<float>(truncated) > scaled ? truncated - 1 : truncated;
}

inline CellRange CellsOf(float minX, float minY, float maxX, float maxY)
{
    return CellRange{CellOf(minX), CellOf(minY), CellOf(maxX), CellOf(maxY)};
}

std::uint64_t CellKey(std::int32_t x, std::int32_t y)
{
    // The cast through 32 unsigned bits keeps a negative y out of the upper half: y = -1 fills
    // only the low 32 bits and leaves x intact.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

bool Finite(float value)
{
    return std::isfinite(value);
}

// Whether the object is active in the hierarchy and, when it is, its world x-y position and the x and y of its
// world scale, in one walk up its parents (the values of Transform's position() and lossyScale(); an unturned
// parent skips the rotation). Component by component in floats: the vector helpers are out of line, and their
// packed arguments stall the stores of a tight loop.
bool Place(const engine::GameObject& object, float& px, float& py, float& sx, float& sy)
{
    // On a false return the four outputs are left unwritten.
    if (!object.activeSelf())
    {
        return false;
    }
    const engine::Transform& own = object.transform();
    const engine::Vector3 local = own.localPosition();
    const engine::Vector3 localScale = own.localScale();
    float x = local.x, y = local.y, z = local.z;
    float scaleX = localScale.x, scaleY = localScale.y;
    for (const engine::GameObject* up = object.parent(); up != nullptr; up = up->parent())
    {
        if (!up->activeSelf())
        {
            return false;
        }
        const engine::Transform& parent = up->transform();
        const engine::Quaternion turn = parent.localRotation();
        const engine::Vector3 at = parent.localPosition();
        const engine::Vector3 size = parent.localScale();
        // Takes the point from this parent's child space to the space above it; the order scale,
        // turn, move matters. With x = 2, a parent scale of 3 and a parent position of 10, an
        // unturned parent gives 16.
        x *= size.x;
        y *= size.y;
        z *= size.z;
        if (!(turn.x == 0 && turn.y == 0 && turn.z == 0 && turn.w == 1))
        {
            const engine::Vector3 turned = turn * engine::Vector3{x, y, z};
            x = turned.x, y = turned.y, z = turned.z;
        }
        x += at.x;
        y += at.y;
        z += at.z;
        // Scales are multiplied axis by axis without regard to the turn, so under a turned parent
        // with uneven scale the result is an approximation.
        scaleX *= size.x;
        scaleY *= size.y;
    }
    px = x, py = y, sx = scaleX, sy = scaleY;
    return true;
}

// Holds the collider registry, the snapshot with its search grid, and the touching pairs. Snapshot
// entries are referred to by index within a step and by id across steps, since indices change with
// each snapshot.
struct World
{
    // Id order. A collider is listed from its Awake to its OnDestroy, which every destroyed component runs.
    std::vector<std::pair<std::uint64_t, Collider2D*>> colliders;
    // How many entries of `colliders` are null and wait for Compact.
    std::size_t dead = 0;
    // Starts at 1, so 0 remains the id of a collider that has not been registered.
    std::uint64_t nextId = 1;
    std::vector<Snap> snaps; // id order
    // The cells over the snapshot's bounds: cell (x, y) holds cellItems[cellStart[c] .. cellStart[c + 1]) with
    // c = (y - originY) * columns + (x - originX). Scenes whose bounds need more than MaxGridCells use the map.
    std::int32_t originX = 0, originY = 0, columns = 0, rows = 0;
    std::vector<std::uint32_t> cellStart;
    std::vector<std::uint32_t> cellItems;
    bool flat = false;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> grid;
    // Indices of entries spanning more than MaxCells cells, in rising order. They are in no cell,
    // so every search through the grid visits them separately.
    std::vector<std::uint32_t> large;
    // For each snapshot entry, the number of the last search that visited it. An entry lies in
    // several cells, and a value equal to `stamp` marks it as already seen.
    std::vector<std::uint32_t> stamps;
    std::uint32_t stamp = 0;
    // The pairs found by the latest Step, as (lower id, higher id) in sorted order, which the
    // comparison in the next Step relies on.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
    // Scratch kept between steps and queries so that steady steps do not allocate.
    std::vector<CellRange> ranges;
    // The next free slot of each cell in cellItems while the grid is being filled.
    std::vector<std::uint32_t> fill;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> current;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> began;
    std::vector<std::uint32_t> hits;
    std::vector<std::uint64_t> packed;
    bool useGrid = true;
    bool stepping = false;

    // Removal keeps the id order. Until this runs, null entries keep their ids, so the binary
    // search in Unregister still works.
    void Compact()
    {
        if (dead == 0)
        {
            return;
        }
        std::erase_if(colliders, [](const auto& entry) { return entry.second == nullptr; });
        dead = 0;
    }

    // Works in three passes: copy the colliders, find each one's cells and the bounds of them all,
    // then fill either the flat grid or the map. It invalidates all Snap pointers and indices, so
    // it must not run while Step is still delivering contacts.
    void TakeSnapshot()
    {
        snaps.clear();
        // Lists are emptied but their keys stay, so their memory is used again; a cell left over
        // from an earlier snapshot simply holds nothing.
        for (auto& [cells, list] : grid)
        {
            list.clear();
        }
        large.clear();
        for (std::size_t k = 0; k < colliders.size(); ++k)
        {
            // The colliders and their objects lie all over the heap: ask for the next ones' lines ahead of use.
            if (k + 16 < colliders.size() && colliders[k + 16].second != nullptr)
            {
                __builtin_prefetch(colliders[k + 16].second);
            }
            // The object is reached through the collider, which was asked for eight rounds
            // earlier, so reading it here is less likely to wait.
            if (k + 8 < colliders.size() && colliders[k + 8].second != nullptr)
            {
                const engine::GameObject* ahead = &colliders[k + 8].second->gameObject();
                __builtin_prefetch(&ahead->transform());
                __builtin_prefetch(reinterpret_cast<const char*>(&ahead->transform()) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(&ahead->transform()) + 128);
            }
            const auto& [id, collider] = colliders[k];
            // Participates(), with the walk up the parents shared with the placement.
            if (collider == nullptr || !collider->IsAlive() || !collider->enabled() ||
                collider->gameObject().IsDestroyPending())
            {
                continue;
            }
            float px = 0, py = 0, sx = 0, sy = 0;
            if (!Place(collider->gameObject(), px, py, sx, sy))
            {
                continue;
            }
            // Filled in place: a local copy moved in costs a stalled store per field.
            Snap& snap = snaps.emplace_back();
            snap.id = id;
            snap.collider = collider;
            // Layer 3 gives the bit 8. The shift is defined only for layers 0 to 31.
            snap.layerBit = 1U << static_cast<unsigned>(collider->gameObject().layer());
            snap.shape = collider->shape();
            snap.source = collider->contactSource();
            const engine::Vector2 offset = collider->offset();
            // An object at 10 with offset 2 and scale 3 puts the centre at 16. A negative scale
            // mirrors the offset, while the extents below use absolute values and stay positive.
            snap.cx = px + offset.x * sx;
            snap.cy = py + offset.y * sy;
            if (snap.shape == Collider2D::Shape::Circle)
            {
                // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -4)
                // becomes 2.
                snap.radius = std::abs(collider->radius()) * std::max(std::abs(sx), std::abs(sy));
                snap.hx = snap.hy = snap.radius;
            }
            else
            {
                const engine::Vector2 size = collider->size();
                snap.hx = std::abs(size.x * sx) * 0.5F;
                snap.hy = std::abs(size.y * sy) * 0.5F;
            }
            // The entry is already in the list, so it has to be taken off again. NaN or infinite
            // values would give meaningless bounds and cells.
            if (!Finite(snap.cx) || !Finite(snap.cy) || !Finite(snap.hx) || !Finite(snap.hy))
            {
                snaps.pop_back();
                continue;
            }
            snap.minX = snap.cx - snap.hx;
            snap.maxX = snap.cx + snap.hx;
            snap.minY = snap.cy - snap.hy;
            snap.maxY = snap.cy + snap.hy;
        }
        // Search numbers start at 1, so zeroed stamps mean that no entry has been seen yet.
        stamps.assign(snaps.size(), 0);
        stamp = 0;
        ranges.resize(snaps.size());
        // x1 below x0 stands for empty bounds, which remain when there are no entries or only
        // large ones.
        std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        for (std::uint32_t i = 0; i < snaps.size(); ++i)
        {
            const Snap& snap = snaps[i];
            ranges[i] = CellsOf(snap.minX, snap.minY, snap.maxX, snap.maxY);
            if (ranges[i].Count() > MaxCells)
            {
                large.push_back(i);
                continue;
            }
            // The first entry sets the bounds outright. Merging it with the starting zeros would
            // stretch a scene at cells 500 to 510 back to cell 0.
            if (x1 < x0)
            {
                x0 = ranges[i].x0, y0 = ranges[i].y0, x1 = ranges[i].x1, y1 = ranges[i].y1;
            }
            x0 = std::min(x0, ranges[i].x0);
            y0 = std::min(y0, ranges[i].y0);
            x1 = std::max(x1, ranges[i].x1);
            y1 = std::max(y1, ranges[i].y1);
        }
        // Large entries are left out of these bounds. With none left the count is 0, the grid is
        // flat with no columns, and searches find nothing in it.
        const std::int64_t cells = x1 < x0 ? 0 : CellRange{x0, y0, x1, y1}.Count();
        flat = cells <= MaxGridCells;
        if (flat)
        {
            originX = x0;
            originY = y0;
            columns = x1 < x0 ? 0 : x1 - x0 + 1;
            rows = y1 < y0 ? 0 : y1 - y0 + 1;
            // The extra slot lets the last cell read its end from cellStart[c + 1] like the
            // others.
            cellStart.assign(static_cast<std::size_t>(cells) + 1, 0);
            const auto forEachCell = [&](std::uint32_t i, auto&& call)
            {
                const CellRange& range = ranges[i];
                for (std::int32_t y = range.y0; y <= range.y1; ++y)
                {
                    for (std::int32_t x = range.x0; x <= range.x1; ++x)
                    {
                        call(static_cast<std::size_t>(y - originY) * static_cast<std::size_t>(columns) +
                             static_cast<std::size_t>(x - originX));
                    }
                }
            };
            // `large` rises just as i does, so one cursor moving along with the loop is enough to
            // recognise the entries to skip.
            std::size_t isLarge = 0;
            for (std::uint32_t i = 0; i < snaps.size(); ++i)
            {
                if (isLarge < large.size() && large[isLarge] == i)
                {
                    ++isLarge;
                    continue;
                }
                // Each count is stored one slot up, so that the running sum below turns it into
                // the start of the next cell.
                forEachCell(i, [&](std::size_t cell) { ++cellStart[cell + 1]; });
            }
            // For cells holding 2, 0 and 3 entries the slots 0, 2, 0, 3 become 0, 2, 2, 5: the
            // third cell owns items 2 to 4 and the second is empty.
            for (std::size_t c = 1; c < cellStart.size(); ++c)
            {
                cellStart[c] += cellStart[c - 1];
            }
            cellItems.resize(cellStart.back());
            // A separate copy is advanced while filling, so cellStart keeps the true starts for
            // the searches.
            fill.assign(cellStart.begin(), cellStart.end() - 1);
            isLarge = 0;
            for (std::uint32_t i = 0; i < snaps.size(); ++i)
            {
                if (isLarge < large.size() && large[isLarge] == i)
                {
                    ++isLarge;
                    continue;
                }
                forEachCell(i, [&](std::size_t cell) { cellItems[fill[cell]++] = i; });
            }
            return;
        }
        // Few colliders spread far apart come here: the map stores only occupied cells, at the
        // price of a hash lookup for each cell searched.
        std::size_t isLarge = 0;
        for (std::uint32_t i = 0; i < snaps.size(); ++i)
        {
            if (isLarge < large.size() && large[isLarge] == i)
            {
                ++isLarge;
                continue;
            }
            const CellRange& range = ranges[i];
            for (std::int32_t x = range.x0; x <= range.x1; ++x)
            {
                for (std::int32_t y = range.y0; y <= range.y1; ++y)
                {
                    grid[CellKey(x, y)].push_back(i);
                }
            }
        }
    }

    // Calls visit(index) once for every snapshot entry that may touch the box.
    template <class Visit>
    void Candidates(float minX, float minY, float maxX, float maxY, Visit&& visit)
    {
        // The entries visited are only possible hits in no promised order, so callers do the exact
        // test and any sorting. The visitor must not start another search, because `stamp` is
        // shared and a nested one would make this search visit entries again.
        const CellRange range = CellsOf(minX, minY, maxX, maxY);
        // Walking this many cells may cost more than reading all entries, which also needs no
        // stamps because each index comes up once.
        if (!useGrid || range.Count() > MaxCells)
        {
            for (std::uint32_t i = 0; i < snaps.size(); ++i)
            {
                visit(i);
            }
            return;
        }
        // When the counter wraps to 0, old stamps could equal new numbers and hide entries, so all
        // are cleared and counting restarts at 1.
        if (++stamp == 0)
        {
            std::fill(stamps.begin(), stamps.end(), 0);
            stamp = 1;
        }
        for (const std::uint32_t i : large)
        {
            stamps[i] = stamp;
            visit(i);
        }
        const auto visitList = [&](const std::uint32_t* begin, const std::uint32_t* end)
        {
            for (const std::uint32_t* it = begin; it != end; ++it)
            {
                if (stamps[*it] != stamp)
                {
                    stamps[*it] = stamp;
                    visit(*it);
                }
            }
        };
        if (flat)
        {
            // Cells outside the grid hold nothing and have no slot in cellStart. With origin 10
            // and 5 columns, a search over 12 to 20 is cut to 12 to 14; one wholly outside gets a
            // start past its end and the loop does not run.
            const std::int32_t qx0 = std::max(range.x0, originX);
            const std::int32_t qy0 = std::max(range.y0, originY);
            const std::int32_t qx1 = std::min(range.x1, originX + columns - 1);
            const std::int32_t qy1 = std::min(range.y1, originY + rows - 1);
            for (std::int32_t y = qy0; y <= qy1; ++y)
            {
                for (std::int32_t x = qx0; x <= qx1; ++x)
                {
                    const std::size_t cell = static_cast<std::size_t>(y - originY) * static_cast<std::size_t>(columns) +
                                             static_cast<std::size_t>(x - originX);
                    visitList(cellItems.data() + cellStart[cell], cellItems.data() + cellStart[cell + 1]);
                }
            }
            return;
        }
        for (std::int32_t x = range.x0; x <= range.x1; ++x)
        {
            for (std::int32_t y = range.y0; y <= range.y1; ++y)
            {
                // Uses find rather than the index operator, so searching empty space adds no cells
                // to the map.
                const auto found = grid.find(CellKey(x, y));
                if (found != grid.end())
                {
                    visitList(found->second.data(), found->second.data() + found->second.size());
                }
            }
        }
    }

    // Gives null for a collider that was registered after the snapshot or did not take part in it.
    // The pointer holds until the next TakeSnapshot.
    Snap* Find(std::uint64_t id)
    {
        const auto found = std::lower_bound(snaps.begin(), snaps.end(), id,
                                            [](const Snap& snap, std::uint64_t key) { return snap.id < key; });
        return found != snaps.end() && found->id == id ? &*found : nullptr;
    }
};

World& TheWorld()
{
    static World s_world;
    return s_world;
}

float SquaredDistanceToBox(float px, float py, const Snap& box)
{
    // Clamping gives the box's nearest point, which is the point itself when inside. For a box
    // from 0 to 2 on both axes and the point (5, 1) that is (2, 1), so the result is 9.
    const float dx = px - std::clamp(px, box.minX, box.maxX);
    const float dy = py - std::clamp(py, box.minY, box.maxY);
    return dx * dx + dy * dy;
}

bool CircleTouches(float cx, float cy, float radius, const Snap& other)
{
    if (other.shape == Collider2D::Shape::Circle)
    {
        const float dx = cx - other.cx;
        const float dy = cy - other.cy;
        const float reach = radius + other.radius;
        // Comparing squares avoids a root, and an exact touch counts: radii 1 and 2 with centres 3
        // apart give 9 <= 9.
        return dx * dx + dy * dy <= reach * reach;
    }
    return SquaredDistanceToBox(cx, cy, other) <= radius * radius;
}

bool Overlap(const Snap& a, const Snap& b)
{
    if (a.shape == Collider2D::Shape::Circle)
    {
        return CircleTouches(a.cx, a.cy, a.radius, b);
    }
    if (b.shape == Collider2D::Shape::Circle)
    {
        return CircleTouches(b.cx, b.cy, b.radius, a);
    }
    // Both are boxes here, and since rotation is not applied, comparing their bounds is the exact
    // test. Shared edges count as overlap.
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// The distance along the ray at which it enters the shape, or a negative value for a miss.
float RayEntry(engine::Vector2 origin, engine::Vector2 direction, float length, const Snap& snap)
{
    if (snap.shape == Collider2D::Shape::Circle)
    {
        const float fx = origin.x - snap.cx;
        const float fy = origin.y - snap.cy;
        // Zero or less means that the ray starts in or on the circle, which is a hit at distance
        // 0.
        const float c = fx * fx + fy * fy - snap.radius * snap.radius;
        if (c <= 0)
        {
            return 0;
        }
        // With a unit direction the entry solves t * t + 2 * b * t + c = 0. From the origin along
        // +x to a circle at x = 5 with radius 1: b = -5, c = 24, disc = 1, so t = 5 - 1 = 4. An
        // unscaled direction would make this wrong.
        const float b = fx * direction.x + fy * direction.y;
        const float disc = b * b - c;
        // The start is outside here, so a positive b means the ray is moving away from the circle;
        // a negative disc means its line passes by.
        if (b > 0 || disc < 0)
        {
            return -1;
        }
        const float t = -b - std::sqrt(disc);
        return t <= length ? std::max(t, 0.0F) : -1;
    }
    // The part of the ray still inside the box on every axis checked so far. Starting at 0 makes a
    // ray that begins inside the box report 0.
    float near = 0;
    float far = length;
    const float origins[2] = {origin.x, origin.y};
    const float directions[2] = {direction.x, direction.y};
    const float mins[2] = {snap.minX, snap.minY};
    const float maxs[2] = {snap.maxX, snap.maxY};
    for (int axis = 0; axis < 2; ++axis)
    {
        // The ray barely moves along this axis, so dividing would give huge or undefined values.
        // It can hit only if it starts between the two sides.
        if (std::abs(directions[axis]) < 1e-12F)
        {
            if (origins[axis] < mins[axis] || origins[axis] > maxs[axis])
            {
                return -1;
            }
            continue;
        }
        float t0 = (mins[axis] - origins[axis]) / directions[axis];
        float t1 = (maxs[axis] - origins[axis]) / directions[axis];
        // Going in the negative direction the ray meets the upper side first: from 5 toward a box
        // from 0 to 2 the distances are 5 and 3, and are put in order as 3 and 5.
        if (t0 > t1)
        {
            std::swap(t0, t1);
        }
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far)
        {
            return -1;
        }
    }
    return near;
}

// Tells the listeners on own's object, one component after another. Walking by index instead of
// iterator lets a listener add components to the list; those appended are reached in the same
// walk.
void Deliver(Collider2D& own, Collider2D& other)
{
    // A listener may destroy anything, even at once: every round looks its objects up again.
    const engine::ObjectRef<engine::GameObject> holder(&own.gameObject());
    const engine::ObjectRef<Collider2D> ownRef(&own);
    const engine::ObjectRef<Collider2D> otherRef(&other);
    for (std::size_t i = 0;; ++i)
    {
        engine::GameObject* object = holder.Get();
        Collider2D* self = ownRef.Get();
        Collider2D* touched = otherRef.Get();
        // Stops as soon as either side is gone or no longer takes part, so if one listener
        // disables its collider, the components after it are not told.
        if (object == nullptr || self == nullptr || touched == nullptr || i >= object->components().size() ||
            !self->Participates() || !touched->Participates())
        {
            return;
        }
        engine::Component* component = object->components()[i].get();
        // ContactListener is not a base of Component, so this casts across to it and gives null
        // for components that do not implement it.
        auto* listener = dynamic_cast<ContactListener*>(component);
        if (listener == nullptr || !component->IsAlive())
        {
            continue;
        }
        // One failing listener must not silence the rest. An exception leaving Step would also
        // keep `stepping` set, and later steps would return at once.
        try
        {
            listener->OnContactBegin(*self, *touched);
        }
        catch (...)
        {
            engine::LogCurrentException(fmt::format("OnContactBegin of a component on '{}' failed: ", object->name()));
        }
    }
}

} // namespace

bool Collider2D::Participates() const
{
    // TakeSnapshot repeats these conditions in its own loop, so a change here must be made there
    // as well.
    return IsAlive() && m_enabled && !gameObject().IsDestroyPending() && gameObject().activeInHierarchy();
}

void Collider2D::Awake()
{
    m_colliderId = Physics2D::Register(*this);
}

void Collider2D::OnDestroy()
{
    Physics2D::Unregister(m_colliderId);
}

std::uint64_t Physics2D::Register(Collider2D& collider)
{
    World& world = TheWorld();
    // Ids only rise, so appending keeps the list sorted for binary search. The collider is not
    // found by queries until the next Step takes a snapshot.
    const std::uint64_t id = world.nextId++;
    world.colliders.emplace_back(id, &collider);
    return id;
}

void Physics2D::Unregister(std::uint64_t id)
{
    World& world = TheWorld();
    const auto found = std::lower_bound(world.colliders.begin(), world.colliders.end(), id,
                                        [](const auto& entry, std::uint64_t key) { return entry.first < key; });
    if (found != world.colliders.end() && found->first == id && found->second != nullptr)
    {
        // Cleared rather than erased, as with the snapshot entry below, so that indices and Snap
        // pointers held by a running Step stay valid. The null check keeps a repeated call from
        // counting twice.
        found->second = nullptr;
        ++world.dead;
    }
    if (Snap* snap = world.Find(id))
    {
        snap->collider = nullptr;
    }
}

void Physics2D::Step()
{
    World& world = TheWorld();
    // A listener may call Step. Going on would rebuild the snapshot and lists that the outer call
    // is still walking.
    if (world.stepping)
    {
        return;
    }
    world.stepping = true;
    world.Compact();
    world.TakeSnapshot();
    std::vector<std::pair<std::uint64_t, std::uint64_t>>& current = world.current;
    current.clear();
    std::vector<std::uint64_t>& packed = world.packed;
    packed.clear();
    for (std::uint32_t i = 0; i < world.snaps.size(); ++i)
    {
        const Snap& source = world.snaps[i];
        if (!source.source)
        {
            continue;
        }
        world.Candidates(source.minX, source.minY, source.maxX, source.maxY,
                         [&](std::uint32_t j)
                         {
                             const Snap& other = world.snaps[j];
                             // Two sources find each other, so only the lower id reports the pair:
                             // of 3 and 7, 3 adds it and 7 skips it. An other that is no source is
                             // added whatever its id, since it does not search itself.
                             if (j == i || (other.source && other.id < source.id) || !Overlap(source, other))
                             {
                                 return;
                             }
                             // Snapshot indices rise with ids, so the packed pair sorts as the id pair does.
                             packed.push_back((std::uint64_t{std::min(i, j)} << 32) | std::max(i, j));
                         });
    }
    std::sort(packed.begin(), packed.end());
    packed.erase(std::unique(packed.begin(), packed.end()), packed.end());
    for (const std::uint64_t pair : packed)
    {
        // Indices mean something only within this snapshot, so the pairs kept for the next step
        // are stored as ids.
        current.emplace_back(world.snaps[pair >> 32].id, world.snaps[pair & 0xFFFFFFFFU].id);
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>>& began = world.began;
    began.clear();
    // Keeps the pairs touching now but not in the last step: (1,2) and (1,4) against (1,2) leaves
    // (1,4). Both inputs must be sorted. A pair that parts for a step and meets again is reported
    // again.
    std::set_difference(current.begin(), current.end(), world.pairs.begin(), world.pairs.end(),
                        std::back_inserter(began));
    // Done before delivery, so PairCount already shows this step to listeners. The old pairs
    // become scratch that the next step clears.
    world.pairs.swap(current);
    for (const auto& [lower, higher] : began)
    {
        const Snap* a = world.Find(lower);
        const Snap* b = world.Find(higher);
        Collider2D* first = a != nullptr ? a->collider : nullptr;
        Collider2D* second = b != nullptr ? b->collider : nullptr;
        // An earlier delivery in this loop may have destroyed or disabled either side; the pair is
        // then dropped without a call.
        if (first == nullptr || second == nullptr || !first->Participates() || !second->Participates())
        {
            continue;
        }
        // The collider with the lower id is always told first, which keeps the order of calls
        // repeatable.
        Deliver(*first, *second);
        // A listener may have destroyed either (its snapshot entry is then cleared); the snapshot itself does not
        // move during a step.
        first = a->collider;
        second = b->collider;
        if (first != nullptr && second != nullptr)
        {
            Deliver(*second, *first);
        }
    }
    world.stepping = false;
}

// Results come in id order from the last Step's snapshot, as plain pointers that are good only
// while their colliders live.
std::vector<Collider2D*> Physics2D::OverlapCircleAll(engine::Vector2 centre, float radius, std::uint32_t layerMask)
{
    World& world = TheWorld();
    std::vector<Collider2D*> found;
    // A radius of 0 is allowed and finds the shapes that contain the point.
    if (!Finite(centre.x) || !Finite(centre.y) || !Finite(radius) || radius < 0)
    {
        return found;
    }
    std::vector<std::uint32_t>& hits = world.hits;
    hits.clear();
    world.Candidates(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
                     [&](std::uint32_t i)
                     {
                         const Snap& snap = world.snaps[i];
                         if ((snap.layerBit & layerMask) != 0 && CircleTouches(centre.x, centre.y, radius, snap))
                         {
                             hits.push_back(i);
                         }
                     });
    // Candidates come large entries first and then cell by cell, so without sorting the order
    // would depend on the grid.
    std::sort(hits.begin(), hits.end()); // snapshot order is id order
    for (const std::uint32_t i : hits)
    {
        Collider2D* collider = world.snaps[i].collider;
        if (collider != nullptr && collider->Participates())
        {
            found.push_back(collider);
        }
    }
    return found;
}

std::optional<RaycastHit2D> Physics2D::Raycast(engine::Vector2 origin, engine::Vector2 direction, float length,
                                               std::uint32_t layerMask)
{
    World& world = TheWorld();
    // With unit length the hit distances are in world units and comparable to `length`. A
    // direction that normalizes to zero gives no hit.
    const engine::Vector2 unit = direction.normalized();
    if ((unit.x == 0 && unit.y == 0) || !Finite(origin.x) || !Finite(origin.y) || !Finite(length) || length < 0)
    {
        return std::nullopt;
    }
    const engine::Vector2 end = origin + unit * length;
    std::optional<RaycastHit2D> best;
    std::uint64_t bestId = 0;
    // Searches the box around the whole segment, not just the cells it crosses, so a long diagonal
    // ray tests many entries that RayEntry then rejects.
    world.Candidates(std::min(origin.x, end.x), std::min(origin.y, end.y), std::max(origin.x, end.x),
                     std::max(origin.y, end.y),
                     [&](std::uint32_t i)
                     {
                         const Snap& snap = world.snaps[i];
                         if ((snap.layerBit & layerMask) == 0)
                         {
                             return;
                         }
                         const float t = RayEntry(origin, unit, length, snap);
                         // Equal distances go to the lower id, so the answer does not depend on
                         // the visiting order: if id 9 is hit at 4 and id 3 also at 4, id 3 wins
                         // either way.
                         if (t < 0 || (best && (t > best->distance || (t == best->distance && snap.id > bestId))))
                         {
                             return;
                         }
                         Collider2D* collider = snap.collider;
                         // Checked before `best` is replaced, so a collider disabled since the
                         // last Step does not hide one behind it.
                         if (collider == nullptr || !collider->Participates())
                         {
                             return;
                         }
                         best = RaycastHit2D{collider, origin + unit * t, t};
                         bestId = snap.id;
                     });
    return best;
}

void Physics2D::SetUseGrid(bool useGrid)
{
    // Only searches look at this; TakeSnapshot builds the grid either way, so the switch takes
    // effect at once in both directions.
    TheWorld().useGrid = useGrid;
}

std::size_t Physics2D::ColliderCount()
{
    World& world = TheWorld();
    // Counts registered colliders, including disabled ones that are in no snapshot.
    return world.colliders.size() - world.dead;
}

std::size_t Physics2D::PairCount()
{
    // The count from the latest Step; destroying a collider does not lower it until the next one.
    return TheWorld().pairs.size();
}

} // namespace physics2d
