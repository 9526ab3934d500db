#pragma once

#include <cstdint>

#include "kit/math/DFloat.hpp"

namespace kest::tessel
{

// The seeded generator of the simulation: a 31-bit linear congruential generator whose draws, and their count,
// are the same on every client from the same seed. Not locked; it belongs to the thread that steps the match.
class DRandom
{
public:
    static constexpr std::uint32_t A = 1103515245u;
    static constexpr std::uint32_t B = 12345u;
    static constexpr std::uint32_t MaxValue = 2147483647u;

    // When true, every seeding and draw is written to the log at info level.
    bool enableTrace = false;

    void SetSeed(std::int32_t seed_, std::uint32_t c);
    // One draw: 0 to 2147483647.
    std::int32_t IntValue();
    // In [min, max); 0 without a draw when max − min (with wrap-around) is below 1.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // One draw each: 0 to 100 in tenths, and 0 to 1 in thousandths.
    DFloat Percent();
    DFloat Value();
    std::uint32_t Step() const { return count_; }
    std::int32_t Seed() const { return static_cast<std::int32_t>(seed); }

private:
    std::uint32_t seed = 0;
    std::uint32_t count_ = 0;
};

} // namespace kest::tessel

namespace tessel
{
using kest::tessel::DRandom;
} // namespace tessel
