/*
 * Draws all random values from one function-local generator. Until InitState is called the
 * generator has the standard default seed, so each run then starts with the same sequence.
 */
#include "platform/engine/Random.hpp"

#include "platform/engine/MainThread.hpp"

namespace engine
{

std::mt19937& Random::State()
{
    static std::mt19937 state;
    return state;
}

void Random::InitState(std::uint32_t seed)
{
    ENGINE_ASSERT_MAIN_THREAD();
    State().seed(seed);
}

std::int32_t Random::Range(std::int32_t min, std::int32_t maxExclusive)
{
    ENGINE_ASSERT_MAIN_THREAD();
    // An empty range consumes no draw. Past this test `maxExclusive - 1` can not overflow.
    if (maxExclusive <= min)
    {
        return min;
    }
    std::uniform_int_distribution<std::int32_t> pick(min, maxExclusive - 1);
    return pick(State());
}

float Random::Value()
{
    ENGINE_ASSERT_MAIN_THREAD();
    // Both 24-bit numbers fit a float exactly, so the highest draw, 16777215, gives exactly 1.
    constexpr std::uint32_t Top = (1U << 24) - 1;
    const std::uint32_t bits = static_cast<std::uint32_t>(State()()) >> 8;
    return static_cast<float>(bits) / static_cast<float>(Top);
}

float Random::Range(float min, float max)
{
    const float value = min + (max - min) * Value();
    // Rounding may land a hair outside the range.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return Mathf::Clamp(value, low, high);
}

Vector3 Random::InsideUnitSphere()
{
    // About 52% of points are accepted, so the number of draws varies.
    while (true)
    {
        const float x = Range(-1.0F, 1.0F);
        const float y = Range(-1.0F, 1.0F);
        const float z = Range(-1.0F, 1.0F);
        if (x * x + y * y + z * z <= 1.0F)
        {
            return Vector3{x, y, z};
        }
    }
}

} // namespace engine
