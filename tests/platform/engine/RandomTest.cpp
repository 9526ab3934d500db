#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/engine/Random.hpp"

namespace
{
using engine::Random;

std::vector<std::int32_t> Draws(int count)
{
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i)
    {
        draws.push_back(Random::Range(0, 1 << 30));
    }
    return draws;
}

TEST(RandomTest, ASeedFixesTheDrawsThatFollowIt)
{
    Random::InitState(7);
    const std::vector<std::int32_t> first = Draws(5);
    Random::InitState(7);
    EXPECT_EQ(Draws(5), first);
    Random::InitState(8);
    EXPECT_NE(Draws(5), first);
}

TEST(RandomTest, EveryUserDrawsFromTheOneState)
{
    Random::InitState(7);
    const std::vector<std::int32_t> alone = Draws(3);

    // Another user's draw in between moves this user's next draw on by one.
    Random::InitState(7);
    const std::int32_t mine = Random::Range(0, 1 << 30);
    Random::Range(0, 1 << 30);
    EXPECT_EQ(mine, alone[0]);
    EXPECT_EQ(Random::Range(0, 1 << 30), alone[2]);

    // Another user's reseed starts this user's draws over.
    Random::InitState(7);
    Random::Range(0, 1 << 30);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1 << 30), alone[0]);
}

TEST(RandomTest, RangeStaysWithinItsBounds)
{
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        std::int32_t min;
        std::int32_t maxExclusive;
    };
    Random::InitState(1);
    for (const Case& c : std::vector<Case>{{0, 1}, {-3, 3}, {10, 12}, {Min, Max}, {Max - 1, Max}})
    {
        for (int i = 0; i < 200; ++i)
        {
            const std::int32_t value = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min) << c.min << ".." << c.maxExclusive;
            ASSERT_LT(value, c.maxExclusive) << c.min << ".." << c.maxExclusive;
        }
    }
}

TEST(RandomTest, AnEmptyRangeGivesItsMinimum)
{
    for (auto [min, maxExclusive] : std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 5}, {5, 3}, {-1, -9}})
    {
        EXPECT_EQ(Random::Range(min, maxExclusive), min) << min << ".." << maxExclusive;
    }
}

TEST(RandomTest, RangeReachesEveryValue)
{
    Random::InitState(3);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 400; ++i)
    {
        seen.insert(Random::Range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{-2, -1, 0, 1, 2}));
}

} // namespace
