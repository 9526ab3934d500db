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
    if (maxExclusive <= min)
    {
        return min;
    }
    std::uniform_int_distribution<std::int32_t> pick(min, maxExclusive - 1);
    return pick(State());
}

} // namespace engine
