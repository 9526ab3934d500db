/*
 * Turns raw fuzz bytes into two kinds of check. One runs a scripted sequence of reads on a
 * bitstream and watches the read position after each; the other parses a message body, marshals
 * the result, parses that again and compares the two objects. Input that the parser merely refuses
 * counts as a pass, because random bytes are seldom well formed; text comes back when an invariant
 * breaks. The body check also compares the message pools before and after its run.
 */
#pragma once

// The entry functions of the fuzz targets. Each returns "" when every invariant held, else what broke. The
// libFuzzer programs and the corpus replay test call the same functions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/wire/GlobalBitstreams.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/TestMessages.hpp"

namespace fuzz_targets
{

// Leading bytes script the reads: byte 0 is the number of steps n (at most 64), the next n bytes pick a step
// each, the rest is the data the steps read.
inline std::string RunBitstreamScript(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
    {
        return {};
    }
    // The remainder gives 0 to 64 steps, and the minimum keeps the script inside the input. With
    // size 10 and byte 0 equal to 70, 70 % 65 asks for 5 steps, so bytes 1 to 5 are the script and
    // bytes 6 to 9 the data.
    const std::size_t steps = std::min<std::size_t>(bytes[0] % 65, size - 1);
    const std::span<const std::uint8_t> script(bytes + 1, steps);
    const std::span<const std::uint8_t> data(bytes + 1 + steps, size - 1 - steps);
    client::InputBitstream iss(data, static_cast<std::int32_t>(data.size()), 0);

    for (std::size_t step = 0; step < script.size(); ++step)
    {
        const std::uint8_t op = script[step];
        const std::int64_t before = iss.Pos();
        // A skip may have left the position outside the data. Standing exactly at the end still
        // counts as inside, so a read that fails there is held to the same rules.
        const bool inside = before >= 0 && before <= iss.Length();
        // While this stays true, a failed read must leave the position where it was. The list
        // reads clear it, since they are not held to that rule; strings and byte arrays are.
        bool scalar = true;
        bool ok = false;
        switch (op % 20)
        {
            case 0:
            {
                std::uint8_t v;
                ok = iss.ReadUInt8(v);
                break;
            }
            case 1:
            {
                std::int8_t v;
                ok = iss.ReadInt8(v);
                break;
            }
            case 2:
            {
                std::int16_t v;
                ok = iss.ReadInt16(v);
                break;
            }
            case 3:
            {
                std::uint16_t v;
                ok = iss.ReadUInt16(v);
                break;
            }
            case 4:
            {
                std::int32_t v;
                ok = iss.ReadInt32(v);
                break;
            }
            case 5:
            {
                std::uint32_t v;
                ok = iss.ReadUInt32(v);
                break;
            }
            case 6:
            {
                std::int64_t v;
                ok = iss.ReadInt64(v);
                break;
            }
            case 7:
            {
                std::uint64_t v;
                ok = iss.ReadUInt64(v);
                break;
            }
            case 8:
            {
                float v;
                ok = iss.ReadFloat(v);
                break;
            }
            case 9:
            {
                double v;
                ok = iss.ReadDouble(v);
                break;
            }
            case 10:
            {
                bool v;
                ok = iss.ReadBool(v);
                break;
            }
            case 11:
            {
                std::string v;
                ok = iss.ReadString(v);
                // What comes out is valid UTF-8 and writes back as a string that reads the same.
                client::OutputBitstream oss;
                oss.Init(4, true);
                // A string that the writer refuses is passed over; the comparison applies when
                // both the read and the write succeeded.
                if (ok && oss.WriteString(v))
                {
                    const auto written = oss.GetBytes();
                    client::InputBitstream again(written, static_cast<std::int32_t>(oss.Length()), 0);
                    if (again.ReadString() != v)
                    {
                        return "string does not read back";
                    }
                }
                break;
            }
            case 12:
            {
                std::string v;
                ok = iss.ReadBigString(v);
                break;
            }
            case 13:
            {
                std::vector<std::uint8_t> v;
                ok = iss.ReadBytes(v);
                break;
            }
            case 14:
            {
                scalar = false;
                std::vector<std::int32_t> v;
                ok = iss.ReadInt32(v);
                break;
            }
            case 15:
            {
                scalar = false;
                std::vector<std::int64_t> v;
                ok = iss.ReadInt64(v);
                break;
            }
            case 16:
            {
                scalar = false;
                std::vector<float> v;
                ok = iss.ReadFloat(v);
                break;
            }
            case 17:
            {
                scalar = false;
                std::vector<bool> v;
                ok = iss.ReadBool(v);
                break;
            }
            case 18:
            {
                scalar = false;
                std::vector<std::string> v;
                ok = iss.ReadString(v);
                break;
            }
            default:
                // Skip a little either way: reads outside the data must then fail.
                scalar = false;
                // The ops that land here are 19, 39 and so on up to 239, so op / 20 runs from 0 to
                // 11 and the skip from -6 to 5. Op 59, for instance, skips by 2 - 6 = -4.
                iss.Skip(static_cast<std::int32_t>(op / 20) - 6);
                // This continues the loop over the steps, not the switch, so the checks below are
                // not applied to a skip, which may leave the data.
                continue;
        }
        const std::int64_t after = iss.Pos();
        // A read that began inside must end inside, whether it succeeded or not. One that began
        // outside is judged by the next check instead.
        if (inside && (after < 0 || after > iss.Length()))
        {
            return "position left the data";
        }
        // This covers the list reads too: even an empty list must not be reported as read from a
        // position outside the data.
        if (!inside && ok)
        {
            return "a read succeeded outside the data";
        }
        if (scalar && !ok && after != before)
        {
            return "a failed read moved the position";
        }
    }
    return {};
}

namespace detail
{
// Parses a body into one message, marshals it, and parses the output into a second message. The
// objects are compared, not the bytes, so the marshalled form may differ from the body it came
// from as long as it means the same.
template <class T>
std::string RoundTrip(std::span<const std::uint8_t> body)
{
    kest::InputBitstream iss(body, static_cast<std::int32_t>(body.size()), 0);
    client::PoolPtr<T> first = T::template New<T>();
    // A refused body is no finding, but the caller's pool check still covers this way out.
    if (!first->Unmarshal(iss))
    {
        return {};
    }
    // An accepted body must not have taken the position past its end or before its start.
    if (iss.Pos() < 0 || iss.Pos() > iss.Length())
    {
        return "body read left the data";
    }
    kest::OutputBitstream oss;
    oss.Init(64, true);
    // Whatever the reader accepts, the writer must accept as well.
    if (!first->Marshal(oss))
    {
        return "a body read successfully does not marshal";
    }
    const auto written = oss.GetBytes();
    kest::InputBitstream again(written, static_cast<std::int32_t>(oss.Length()), 0);
    client::PoolPtr<T> second = T::template New<T>();
    // The second parse must also use up exactly what was marshalled; bytes left over would mean
    // that reader and writer disagree about the length.
    if (!second->Unmarshal(again) || again.Pos() != oss.Length())
    {
        return "a re-marshalled body does not read back";
    }
    if (!kest::proto::BodyEquals(*first, *second))
    {
        return "a re-marshalled body reads back different";
    }
    return {};
}
} // namespace detail

// Byte 0 picks a test message; the rest is its body.
inline std::string RunBodyScript(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
    {
        return {};
    }
    // Made before any message exists, so that it holds the state to compare with. By the time it
    // is asked, RoundTrip has returned and both of its message pointers are gone.
    const testing_support::PoolBalance balance;
    const std::span<const std::uint8_t> body(bytes + 1, size - 1);
    std::string problem;
    // A first byte of 6 gives 6 % 4 = 2 and picks TestEmpty, while 7 gives 3 and falls to
    // TestNoReset.
    switch (bytes[0] % 4)
    {
        case 0:
            problem = detail::RoundTrip<testing_support::TestStableAll>(body);
            break;
        case 1:
            problem = detail::RoundTrip<testing_support::TestHotfixAll>(body);
            break;
        case 2:
            problem = detail::RoundTrip<testing_support::TestEmpty>(body);
            break;
        default:
            problem = detail::RoundTrip<testing_support::TestNoReset>(body);
            break;
    }
    // An earlier problem is kept, so a pool difference does not hide the failure that came first.
    if (problem.empty() && !balance.Balanced())
    {
        problem = "pools not balanced: " + balance.Differences();
    }
    return problem;
}

} // namespace fuzz_targets
