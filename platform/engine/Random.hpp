#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/Math.hpp"

namespace engine
{

// The engine's one shared random generator for the client's own chance choices (which server to try, which
// tip to show, a camera shake). Every user draws from the same state, so seeding it anywhere changes what every
// other user draws next. Not for simulation values: the match simulation has its own deterministic generator in
// kit/. Main thread only.
class Random
{
public:
    // Seeds the shared state; the same seed gives the same draws after it.
    static void InitState(std::uint32_t seed);
    // A whole number from `min` up to but not including `maxExclusive`, uniformly; `min` when the range is
    // empty (maxExclusive <= min).
    static std::int32_t Range(std::int32_t min, std::int32_t maxExclusive);
    // A number from `min` to `max`, both included (either order); `min` when they are equal.
    static float Range(float min, float max);
    // A number in [0, 1], both ends included: one draw of 24 bits.
    static float Value();
    // A point inside or on the sphere of radius 1: x, y and z drawn in that order from [-1, 1], again until the
    // point lies in the sphere.
    static Vector3 InsideUnitSphere();

private:
    static std::mt19937& State();
};

} // namespace engine
