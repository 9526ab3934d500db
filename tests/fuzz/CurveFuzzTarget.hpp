#pragma once

// The curve record fuzz target: byte 0 picks the reader, the rest is its record. Even: one AnimationCurveEx record,
// read into a curve that already holds a key; odd: a Vector3CurveEx (three such records) read over curves that
// hold a key each. Returns "" when every invariant held, else what broke.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "legacy/anim/Vector3CurveEx.hpp"
#include "legacy/curves/AnimationCurveEx.hpp"

namespace fuzz_targets
{

// What one AnimationCurveEx record at the start of data should read as: the key count (-1 when there is no
// readable count or it is negative) and whether all its keys are there.
struct CurveRecord
{
    std::int32_t count = -1;
    std::size_t keys = 0; // keys fully present
    bool complete = false;
    std::size_t bytes = 0; // bytes of the count and the present keys
};

inline CurveRecord ExpectedRecord(std::span<const std::uint8_t> data)
{
    CurveRecord record;
    if (data.size() < 4)
    {
        return record;
    }
    const auto raw = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
                     (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    record.count = static_cast<std::int32_t>(raw);
    if (record.count < 0)
    {
        record.count = -1;
        record.bytes = 4;
        return record;
    }
    const std::size_t present = (data.size() - 4) / 8;
    record.keys = present < static_cast<std::size_t>(record.count) ? present : static_cast<std::size_t>(record.count);
    record.complete = record.keys == static_cast<std::size_t>(record.count);
    record.bytes = 4 + 8 * record.keys;
    return record;
}

// The keys after the first `skip` write back to the bytes of their record.
inline bool WritesBack(const client::AnimationCurveEx& curve, std::size_t skip, std::span<const std::uint8_t> record)
{
    client::AnimationCurveEx copy;
    copy.List.assign(curve.List.begin() + static_cast<std::ptrdiff_t>(skip), curve.List.end());
    client::OutputBitstream oss;
    oss.Init(8, true);
    if (!copy.Marshal(oss))
    {
        return false;
    }
    const auto written = oss.GetBytes();
    for (std::size_t i = 4; i < 4 + 8 * copy.List.size(); ++i)
    {
        if (written[i] != record[i])
        {
            return false;
        }
    }
    return true;
}

inline std::string RunCurveEx(std::span<const std::uint8_t> data)
{
    client::InputBitstream iss(data, static_cast<std::int32_t>(data.size()), 0);
    client::AnimationCurveEx curve;
    curve.AddKey(-1.0f, -1.0f);
    const bool ok = curve.Unmarshal(iss);
    const CurveRecord want = ExpectedRecord(data);
    const std::size_t added = curve.List.size() - 1;
    if (want.count < 0)
    {
        return ok || added != 0 ? "an unreadable or negative count was accepted" : "";
    }
    if (added != want.keys || ok != want.complete)
    {
        return "the keys read do not match the record";
    }
    if (curve.List.capacity() > 2 * curve.List.size() + 8)
    {
        return "storage reserved beyond the keys read";
    }
    if (ok && iss.Pos() != static_cast<std::int64_t>(want.bytes))
    {
        return "the position is not past the keys";
    }
    if (!WritesBack(curve, 1, data))
    {
        return "a key does not write back to its bytes";
    }
    return {};
}

inline std::string RunVector3CurveEx(std::span<const std::uint8_t> data)
{
    basketball::game::Vector3CurveEx vector;
    for (client::AnimationCurveEx* curve : {&vector.x, &vector.y, &vector.z})
    {
        curve->AddKey(-1.0f, -1.0f);
    }
    client::InputBitstream iss(data, static_cast<std::int32_t>(data.size()), 0);
    const bool ok = vector.Unmarshal(iss);
    std::span<const std::uint8_t> rest = data;
    bool failed = false;
    for (const client::AnimationCurveEx* curve : {&vector.x, &vector.y, &vector.z})
    {
        if (failed)
        {
            // Curves after the one that failed keep what they held.
            if (curve->List.size() != 1 || curve->List[0].time() != -1.0f)
            {
                return "a curve after the failing one changed";
            }
            continue;
        }
        const CurveRecord want = ExpectedRecord(rest);
        if (curve->List.size() != want.keys)
        {
            return "a curve does not hold exactly the keys of its record";
        }
        if (want.count >= 0 && !WritesBack(*curve, 0, rest))
        {
            return "a key does not write back to its bytes";
        }
        failed = !want.complete;
        rest = rest.subspan(want.bytes < rest.size() ? want.bytes : rest.size());
    }
    if (ok == failed)
    {
        return "the result does not match the curves read";
    }
    return {};
}

inline std::string RunCurveRecord(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
    {
        return {};
    }
    const std::span<const std::uint8_t> data(bytes + 1, size - 1);
    return (bytes[0] & 1u) == 0 ? RunCurveEx(data) : RunVector3CurveEx(data);
}

} // namespace fuzz_targets
