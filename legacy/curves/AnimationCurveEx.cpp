/*
 * Stores curve keys as a plain list and moves them to and from a bit stream. Marshal and Unmarshal
 * mirror each other, so a change to the record in one needs the same change in the other.
 */
#include "legacy/curves/AnimationCurveEx.hpp"

#include <limits>

#include "framework/core/Errors.hpp"

namespace client
{

std::int32_t AnimationCurveEx::length() const
{
    // The cap keeps the conversion to int32 from overflowing on a huge list.
    constexpr auto Most = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(List.size() < Most ? List.size() : Most);
}

KeyframeEx* AnimationCurveEx::GetKey(std::int32_t index)
{
    if (index < 0)
    {
        throw mox::ArgumentOutOfRange();
    }
    if (index >= length())
    {
        return nullptr;
    }
    return &List[static_cast<std::size_t>(index)];
}

std::int32_t AnimationCurveEx::AddKey(float time, float value)
{
    List.emplace_back(time, value);
    return 0;
}

bool AnimationCurveEx::Marshal(OutputBitstream& oss) const
{
    // Checked before anything is written, since a count that does not fit would be narrowed to a
    // wrong number that the reader would trust.
    if (List.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    {
        return false;
    }
    if (!oss.WriteInt32(static_cast<std::int32_t>(List.size())))
    {
        return false;
    }
    for (const KeyframeEx& key : List)
    {
        if (!key.Marshal(oss))
        {
            return false;
        }
    }
    return true;
}

bool AnimationCurveEx::Unmarshal(InputBitstream& iss)
{
    std::int32_t count = 0;
    if (!iss.ReadInt32(count) || count < 0)
    {
        return false;
    }
    for (std::int32_t k = 0; k < count; ++k)
    {
        KeyframeEx key;
        if (!key.Unmarshal(iss))
        {
            return false;
        }
        // Reached only after the whole key was read, so a half-read key never enters the list.
        List.push_back(key);
    }
    return true;
}

} // namespace client
