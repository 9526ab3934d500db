#pragma once

// The curve record fuzz target: the input is an AnimationCurveEx record, read into a curve that already holds one
// key. Returns "" when every invariant held, else what broke.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "legacy/curves/AnimationCurveEx.hpp"

namespace fuzz_targets
{

inline std::string RunCurveRecord(const std::uint8_t* bytes, std::size_t size)
{
    const std::span<const std::uint8_t> data(bytes, size);
    client::InputBitstream iss(data, static_cast<std::int32_t>(size), 0);
    client::AnimationCurveEx curve;
    curve.AddKey(-1.0f, -1.0f);
    const bool ok = curve.Unmarshal(iss);

    const std::size_t added = curve.List.size() - 1;
    if (added > (size < 4 ? 0 : (size - 4) / 8))
    {
        return "more keys than the bytes hold";
    }
    if (curve.List.capacity() > 2 * curve.List.size() + 8)
    {
        return "storage reserved beyond the keys read";
    }
    std::int32_t count = -1;
    if (size >= 4)
    {
        count = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
            (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24));
    }
    if (count < 0)
    {
        return ok || added != 0 ? "an unreadable or negative count was accepted" : "";
    }
    if (ok != (added == static_cast<std::size_t>(count)))
    {
        return "the result does not match the keys read";
    }
    const std::int64_t consumed = 4 + 8 * static_cast<std::int64_t>(added);
    if (ok && iss.Pos() != consumed)
    {
        return "the position is not past the keys";
    }
    // The keys read write back to the bytes they came from.
    client::AnimationCurveEx copy;
    copy.List.assign(curve.List.begin() + 1, curve.List.end());
    client::OutputBitstream oss;
    oss.Init(8, true);
    if (!copy.Marshal(oss))
    {
        return "a growable stream refused the keys";
    }
    const auto written = oss.GetBytes();
    for (std::int64_t i = 4; i < consumed; ++i)
    {
        if (written[static_cast<std::size_t>(i)] != bytes[i])
        {
            return "a key does not write back to its bytes";
        }
    }
    return {};
}

} // namespace fuzz_targets
