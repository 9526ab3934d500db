/*
 * Checks a random generator whose state is shared by all its callers. InitState sets that state,
 * and both whole-number and float draws move it on, so the order of calls decides what each caller
 * gets. Tests of repeatability seed, draw, seed again and compare. Tests of range and spread use a
 * fixed seed with many draws, which makes their outcome the same on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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
        // A range this wide makes it very unlikely that two different sequences agree by chance.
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
    // The first draw was alone[0] and the other user took alone[1], so alone[2] comes next.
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
    // {Min, Max} is 2^32 - 1 wide, more than a signed 32-bit difference can hold. {0, 1} and {Max
    // - 1, Max} each leave a single possible value.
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
    // Covers equal and reversed bounds. No seed is set, because the result doesn't depend on the
    // state.
    for (auto [min, maxExclusive] : std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 5}, {5, 3}, {-1, -9}})
    {
        EXPECT_EQ(Random::Range(min, maxExclusive), min) << min << ".." << maxExclusive;
    }
}

TEST(RandomTest, RangeReachesEveryValue)
{
    Random::InitState(3);
    std::set<std::int32_t> seen;
    // With five equally likely values, the chance that 400 draws miss one of them is far below one
    // in a billion.
    for (int i = 0; i < 400; ++i)
    {
        seen.insert(Random::Range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{-2, -1, 0, 1, 2}));
}

// A mixed sequence of every kind of draw, written out bit for bit.
std::vector<std::uint32_t> MixedDraws()
{
    std::vector<std::uint32_t> out;
    // Compares bit patterns, so even a difference in the last bit or in the sign of a zero counts.
    const auto bits = [&out](float value) { out.push_back(std::bit_cast<std::uint32_t>(value)); };
    for (int i = 0; i < 20; ++i)
    {
        // Each round adds six words, one whole number and five floats, so the result holds 120.
        out.push_back(static_cast<std::uint32_t>(Random::Range(0, 1000)));
        bits(Random::Value());
        bits(Random::Range(-5.0F, 5.0F));
        const engine::Vector3 p = Random::InsideUnitSphere();
        bits(p.x);
        bits(p.y);
        bits(p.z);
    }
    return out;
}

TEST(RandomTest, FloatDrawsShareTheSeededState)
{
    Random::InitState(7);
    const std::vector<std::uint32_t> first = MixedDraws();
    Random::InitState(7);
    EXPECT_EQ(MixedDraws(), first);

    // A float draw moves the whole-number draws on, as any other user's draw does.
    Random::InitState(7);
    const std::int32_t alone = Random::Range(0, 1 << 30);
    Random::InitState(7);
    Random::Value();
    EXPECT_NE(Random::Range(0, 1 << 30), alone);
}

TEST(RandomTest, FloatRangesIncludeBothEnds)
{
    EXPECT_EQ(Random::Range(2.0F, 2.0F), 2.0F);
    Random::InitState(11);
    // Starting low at the top and high at the bottom lets the first draw replace both.
    float low = 1;
    float high = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0F);
        ASSERT_LE(value, 1.0F);
        low = std::min(low, value);
        high = std::max(high, value);
        // The bounds are given in reverse, which a float range accepts; a whole-number range would
        // return its first bound.
        const float ranged = Random::Range(3.0F, -1.0F);
        ASSERT_GE(ranged, -1.0F);
        ASSERT_LE(ranged, 3.0F);
    }
    EXPECT_LT(low, 0.01F);
    EXPECT_GT(high, 0.99F);
}

TEST(RandomTest, SpherePointsLieInsideTheUnitSphereAndSpreadOverIt)
{
    Random::InitState(5);
    int positiveX = 0;
    float farthest = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const engine::Vector3 p = Random::InsideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0F) << i;
        farthest = std::max(farthest, p.magnitude());
        positiveX += p.x > 0 ? 1 : 0;
    }
    // About 3% of a unit sphere's volume lies beyond radius 0.99 (1 - 0.99^3), so 10000 evenly
    // spread points are practically sure to reach it.
    EXPECT_GT(farthest, 0.99F);
    // An even spread gives 5000 with a standard deviation of 50, so these limits allow six
    // deviations on either side.
    EXPECT_GT(positiveX, 4700);
    EXPECT_LT(positiveX, 5300);
}

} // namespace
