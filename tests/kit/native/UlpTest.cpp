// The transcendental entries stay within 1 ulp of a long double reference on 10^6 samples each, and sin and
// cos keep their symmetry bit for bit.
#include <gtest/gtest.h>

#include "tools/kit_ulp/UlpMeasure.hpp"

namespace
{

TEST(KitUlp, EveryTranscendentalStaysWithinOneUlpOnAMillionSamples)
{
    for (const auto& f : kit_ulp::Functions)
    {
        std::mt19937_64 rng(0xC0DEu);
        kit_ulp::Worst worst;
        for (int i = 0; i < 1000000; ++i)
        {
            std::uint32_t a = kit_ulp::Sample(f, rng, 0);
            std::uint32_t b = f.arity == 2 ? kit_ulp::Sample(f, rng, 1) : 0u;
            kit_ulp::Measure(f, worst, a, b);
        }
        EXPECT_LE(worst.ulp, 1.0L) << f.name << " at " << std::hex << worst.a << ", " << worst.b;
    }
}

TEST(KitUlp, SinIsOddAndCosIsEvenBitForBit)
{
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i)
    {
        std::uint32_t x = static_cast<std::uint32_t>(rng()) & 0x7FFFFFFFu;
        std::uint32_t s = SF_sin(x);
        if ((s & 0x7FFFFFFFu) <= 0x7F800000u)
        {
            ASSERT_EQ(SF_sin(x | 0x80000000u), s ^ 0x80000000u) << std::hex << x;
        }
        ASSERT_EQ(SF_cos(x | 0x80000000u), SF_cos(x)) << std::hex << x;
    }
}

} // namespace
