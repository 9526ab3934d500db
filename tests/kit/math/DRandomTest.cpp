/*
 * Pins the integer sequence of DRandom, its range and fraction draws, and its trace log. SetSeed
 * stores a seed and a step count; IntValue replaces the seed and advances the step by one, and
 * Range, Percent and Value build on such a draw. Tests therefore reseed before comparing two draws
 * from the same state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/math/DRandom.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using kest::tessel::DFloat;
using kest::tessel::DRandom;

TEST(DRandom, KnownDraws)
{
    DRandom r;
    EXPECT_EQ(r.Seed(), 0);
    EXPECT_EQ(r.Step(), 0u);
    r.SetSeed(0, 0);
    EXPECT_EQ(r.IntValue(), 12345);
    EXPECT_EQ(r.Step(), 1u);
    // The new state is seed × 1103515245 + 12345, cut to 31 bits. Seed 0 gives 12345, and seed 1
    // further down gives 1103527590.
    EXPECT_EQ(r.IntValue(), 1406932606);
    EXPECT_EQ(r.Step(), 2u);
    r.SetSeed(1, 0);
    EXPECT_EQ(r.IntValue(), 1103527590);
    r.SetSeed(5, 40);
    (void)r.IntValue();
    EXPECT_EQ(r.Step(), 41u);
}

TEST(DRandom, Ranges)
{
    DRandom r;
    r.SetSeed(0, 0);
    EXPECT_EQ(r.Range(5, 5), 0);
    EXPECT_EQ(r.Range(5, 4), 0);
    // An empty or reversed range returns 0 without a draw, so the sequence does not move.
    EXPECT_EQ(r.Step(), 0u);
    // The width is 20 and the draw is 12345: 12345 % 20 = 5, and -10 + 5 = -5.
    EXPECT_EQ(r.Range(-10, 10), -5);
    EXPECT_EQ(r.Step(), 1u);
    EXPECT_EQ(r.Range(0, 1), 0);
    EXPECT_EQ(r.Step(), 2u);
    // The difference wraps: the widest range looks empty, and a reversed pair one apart draws once.
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX), 0);
    EXPECT_EQ(r.Step(), 2u);
    // INT32_MIN - INT32_MAX wraps to 1, and a draw modulo 1 is 0, so the lower argument comes
    // back.
    EXPECT_EQ(r.Range(INT32_MAX, INT32_MIN), INT32_MAX);
    EXPECT_EQ(r.Step(), 3u);
}

TEST(DRandom, NegativeSeedKeepsItsBitsUntilTheFirstDraw)
{
    DRandom r;
    r.SetSeed(-7, 3);
    EXPECT_EQ(r.Seed(), -7);
    EXPECT_EQ(r.Step(), 3u);
    EXPECT_GE(r.IntValue(), 0);
    EXPECT_GE(r.Seed(), 0);
}

TEST(DRandom, FractionsReachExactlyTheirTop)
{
    // Find a state whose next draw is 1000 modulo 1001: Percent is then exactly 100 and Value exactly 1.
    DRandom probe;
    std::int32_t seed = 0;
    for (; seed < 100000; ++seed)
    {
        probe.SetSeed(seed, 0);
        if (probe.IntValue() % 1001 == 1000)
        {
            break;
        }
    }
    ASSERT_LT(seed, 100000);
    DRandom r;
    r.SetSeed(seed, 0);
    EXPECT_EQ(r.Percent().u, DFloat::v100.u);
    // Percent has moved the state on, so Value needs the same seed again to see remainder 1000.
    r.SetSeed(seed, 0);
    EXPECT_EQ(r.Value().u, DFloat::one.u);
    r.SetSeed(1, 0);
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_TRUE(r.Percent() <= DFloat::v100);
        EXPECT_TRUE(r.Value() <= DFloat::one);
    }
}

TEST(DRandom, FractionsAreOneConversionAndOneDivision)
{
    DRandom r;
    r.SetSeed(0, 0);
    testing_support::RecordingKit kit;
    (void)r.Percent();
    (void)r.Value();
    const auto& calls = kit.Calls();
    // The generator itself is integer arithmetic and leaves no kit calls. The remainders are 333
    // and 79, giving 33.3 and 0.079.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].entry, "SFf11");
    EXPECT_EQ(calls[0].operands, (std::vector<std::uint32_t>{12345u % 1001u}));
    EXPECT_EQ(calls[1].entry, "SFv4");
    EXPECT_EQ(calls[1].operands[1], DFloat::v10.u);
    EXPECT_EQ(calls[2].operands, (std::vector<std::uint32_t>{1406932606u % 1001u}));
    EXPECT_EQ(calls[3].operands[1], DFloat::v1000.u);
}

TEST(DRandom, TraceLines)
{
    testing_support::LogCapture log;
    DRandom r;
    r.SetSeed(-3, 0);
    (void)r.IntValue();
    EXPECT_TRUE(log.Entries().empty());
    r.enableTrace = true;
    r.SetSeed(-3, 7);
    const std::int32_t v = r.IntValue();
    (void)r.Range(1, 1);
    const auto lines = log.Texts(engine::LogLevel::Info);
    // SetSeed and IntValue write one line each, step before seed or value. Range(1, 1) draws
    // nothing and so logs nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "DRandom.SetSeed: 7,-3");
    EXPECT_EQ(lines[1], "DRandom.IntValue: 8," + std::to_string(v));
}

} // namespace
