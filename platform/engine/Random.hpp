#pragma once

#include <cstdint>
#include <random>

namespace engine
{

// The engine's one shared random generator for the client's own chance choices (which server to try, which
// tip to show). Every user draws from the same state, so seeding it anywhere changes what every other user
// draws next. Not for simulation values: the match simulation has its own deterministic generator in kit/.
// Main thread only.
class Random
{
public:
    // Seeds the shared state; the same seed gives the same draws after it.
    static void InitState(std::uint32_t seed);
    // A whole number from `min` up to but not including `maxExclusive`, uniformly; `min` when the range is
    // empty (maxExclusive <= min).
    static std::int32_t Range(std::int32_t min, std::int32_t maxExclusive);

private:
    static std::mt19937& State();
};

} // namespace engine
