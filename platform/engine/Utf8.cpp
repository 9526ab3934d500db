#include "platform/engine/Utf8.hpp"

#include <cstddef>

namespace engine
{
namespace
{
// The length of a valid sequence at bytes[i], or 0 when it is invalid; 'consumed' is then the length of its
// longest valid start (at least 1), which one replacement character stands for.
std::size_t SequenceLength(std::span<const std::uint8_t> bytes, std::size_t i, std::size_t& consumed)
{
    const std::uint8_t lead = bytes[i];
    consumed = 1;
    if (lead < 0x80)
    {
        return 1;
    }
    std::size_t need = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        need = 1;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        need = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        need = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        return 0;
    }
    for (std::size_t k = 1; k <= need; ++k)
    {
        if (i + k >= bytes.size())
        {
            return 0;
        }
        const std::uint8_t next = bytes[i + k];
        const std::uint8_t min = k == 1 ? low : 0x80;
        const std::uint8_t max = k == 1 ? high : 0xBF;
        if (next < min || next > max)
        {
            return 0;
        }
        consumed = k + 1;
    }
    return need + 1;
}

void AppendUnit(std::vector<std::uint8_t>& out, std::uint32_t unit)
{
    out.push_back(static_cast<std::uint8_t>(unit & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFFu));
}
} // namespace

void AppendValidUtf8(std::string& out, std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
    {
        return;
    }
    const char* text = reinterpret_cast<const char*>(bytes.data());
    std::size_t runStart = 0; // start of the valid bytes not yet appended
    std::size_t i = 0;
    while (i < bytes.size())
    {
        if (bytes[i] < 0x80)
        {
            ++i;
            continue;
        }
        std::size_t consumed = 1;
        const std::size_t length = SequenceLength(bytes, i, consumed);
        if (length != 0)
        {
            i += length;
            continue;
        }
        out.append(text + runStart, i - runStart);
        out += "\xEF\xBF\xBD";
        i += consumed;
        runStart = i;
    }
    out.append(text + runStart, bytes.size() - runStart);
}

std::string ValidUtf8(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    AppendValidUtf8(out, bytes);
    return out;
}

std::vector<std::uint8_t> Utf16LeOf(std::string_view utf8)
{
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() * 2);
    std::size_t i = 0;
    while (i < bytes.size())
    {
        std::size_t consumed = 1;
        const std::size_t length = SequenceLength(bytes, i, consumed);
        if (length == 0)
        {
            AppendUnit(out, 0xFFFDu);
            i += consumed;
            continue;
        }
        // A valid sequence: the lead's payload bits, then six bits from each continuation byte.
        static constexpr std::uint8_t LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        std::uint32_t cp = bytes[i] & LeadMask[length];
        for (std::size_t k = 1; k < length; ++k)
        {
            cp = (cp << 6) | (bytes[i + k] & 0x3Fu);
        }
        if (cp >= 0x10000u)
        {
            cp -= 0x10000u;
            AppendUnit(out, 0xD800u + (cp >> 10));
            AppendUnit(out, 0xDC00u + (cp & 0x3FFu));
        }
        else
        {
            AppendUnit(out, cp);
        }
        i += length;
    }
    return out;
}

} // namespace engine
