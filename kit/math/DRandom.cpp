/*
 * Advances one hidden state per draw and derives ranges and fractions from it, so the order of
 * calls decides the results.
 */
#include "kit/math/DRandom.hpp"

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace kest::tessel
{

void DRandom::SetSeed(std::int32_t seed_, std::uint32_t c)
{
    count_ = c;
    seed = static_cast<std::uint32_t>(seed_);
    if (enableTrace)
    {
        engine::Log::Info(fmt::format("DRandom.SetSeed: {},{}", count_, seed_));
    }
}

std::int32_t DRandom::IntValue()
{
    // Unsigned arithmetic wraps and the mask keeps 31 bits, so the cast below is never negative;
    // seed 0 gives 12345.
    seed = ((seed * A) + B) & MaxValue;
    ++count_;
    if (enableTrace)
    {
        engine::Log::Info(fmt::format("DRandom.IntValue: {},{}", count_, seed));
    }
    return static_cast<std::int32_t>(seed);
}

std::int32_t DRandom::Range(std::int32_t min, std::int32_t max)
{
    const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    if (d < 1)
    {
        return 0;
    }
    const std::int32_t v = IntValue();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + static_cast<std::uint32_t>(v % d));
}

DFloat DRandom::Percent()
{
    // The remainder runs from 0 to 1000, so both ends can occur: 505 gives 50.5.
    return DFloat::FromInt(IntValue() % 1001) / DFloat::v10;
}

DFloat DRandom::Value()
{
    return DFloat::FromInt(IntValue() % 1001) / DFloat::v1000;
}

} // namespace kest::tessel
