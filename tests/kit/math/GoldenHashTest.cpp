// A seeded run over the front's operations, hashed bit by bit. The stored value is the same in every build
// (debug, release, sanitizers): a change means the front computes other bits, which every client would see.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "kit/io/BytesReader.hpp"
#include "kit/io/BytesWriter.hpp"
#include "kit/math/DRandom.hpp"
#include "tests/kit/math/Twins.hpp"

namespace
{

using namespace kit_tests;

// A 64-bit FNV-1a hash: a byte is mixed in by XOR and the state is then multiplied by the prime.
// The order of Add calls is part of the result.
struct Fnv
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    void Add(std::uint32_t v)
    {
        // Takes the low byte first by shifting, so the byte order of the host does not matter.
        for (int i = 0; i < 4; ++i)
        {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 0x100000001B3ull;
        }
    }
    void Add(DFloat d) { Add(d.u); }
    void AddInt(std::int32_t v) { Add(static_cast<std::uint32_t>(v)); }
    template <class V>
    void AddVector(const V& v)
    {
        // Goes by name in the order x, y, z, not by the order in memory.
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

// Runs one fixed sequence for the given policy. Adding, removing or moving a draw or an Add
// changes the hash, even if the math stays the same.
template <class P>
std::uint64_t Scenario()
{
    using T = Twin<P>;
    using M = typename T::Math;
    using V = typename T::V3;
    using Q = typename T::Q;
    using R = typename T::Rect;
    using V2 = typename T::V2;
    Fnv fnv;
    kest::tessel::DRandom random;
    random.SetSeed(20240611, 0);
    V velocity = V::zero;
    V position(1.0f, 2.0f, 3.0f);
    for (int i = 0; i < 300; ++i)
    {
        // Gives -45 to 55; b lies between 0 and 10, and c between -500 / 7 and 499 / 7.
        const DFloat a = random.Percent() - DFloat::v45;
        const DFloat b = random.Value() * DFloat::v10;
        const DFloat c = DFloat::FromInt(random.Range(-500, 500)) / DFloat::seven;
        const V target(a, b, c);
        // Position and velocity carry over to the next round, so a differing bit spreads through
        // the rest of the run.
        position = V::SmoothDamp(position, target, velocity, D(0.3f), DFloat::v100, D(0.02f));
        fnv.AddVector(position);
        fnv.AddVector(velocity);
        const Q q = Q::Euler(a, b * DFloat::v30, c);
        fnv.AddVector(q * target);
        fnv.AddVector(q.eulerAngles());
        fnv.Add(Q::Angle(q, Q::identity));
        fnv.AddVector(V::Cross(target, position).normalized());
        fnv.Add(V::SignedAngle(target, position, V::up));
        fnv.AddInt(V::ToDirectionID(target, D(2.5f)));
        // The upper bound is excluded, so ids run from 0 to 71.
        fnv.AddVector(V::FromDirectionID(random.Range(0, 72), DFloat::five));
        fnv.Add(M::DeltaAngle(a, c));
        fnv.Add(M::MoveTowardsAngle(a, c, DFloat::three));
        fnv.Add(M::Max(a, c));
        fnv.Add(M::Pow(M::Abs(b), D(0.5f)));
        fnv.Add(M::Atan2(a, c));
        fnv.AddInt(M::Approximately(a, b) ? 1 : 0);
        // c can be below a, so reversed rectangles are covered as well.
        const R rect = R::MinMaxRect(a, b, c, DFloat::v10);
        fnv.AddInt(rect.Contains(V2(b, c)) ? 1 : 0);
        fnv.AddInt(rect.Overlaps(R(b, a, DFloat::two, DFloat::three), true) ? 1 : 0);
        fnv.Add(static_cast<std::uint32_t>(rect.GetHashCode()));
    }
    // Zeroed, so bytes the writer leaves alone hash to a fixed value.
    std::array<std::uint8_t, 64> buffer{};
    kest::tessel::BytesWriter writer(buffer, 64);
    writer.WriteDVector3(position);
    writer.WriteInt32(random.IntValue());
    for (const std::uint8_t byte : buffer)
    {
        // Each byte is widened to 32 bits and so passes through four hash rounds.
        fnv.Add(byte);
    }
    // Four draws in each of 300 rounds and one after them leave the step at 1201.
    fnv.Add(random.Step());
    return fnv.h;
}

TEST(GoldenHash, SeededFrontScenario)
{
    // The twins number directions differently, among other things, so each has its own value.
    EXPECT_EQ(Scenario<kest::tessel::KestPolicy>(), 0x8132D37CD34FA0ACull);
    EXPECT_EQ(Scenario<kest::tessel::TesselPolicy>(), 0x218B25238255B98Aull);
}

} // namespace
