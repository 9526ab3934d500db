#pragma once

#include <cstdint>
#include <vector>

#include "legacy/curves/KeyframeEx.hpp"
#include "net/wire/GlobalBitstreams.hpp"

namespace client
{

// A plain list of (time, value) keys in insertion order, with its record on the bit stream: an int32 key count,
// then each key's 8 bytes.
class AnimationCurveEx
{
public:
    std::vector<KeyframeEx> List;

    std::int32_t length() const;
    // The key, or null when index >= length; mox::ArgumentOutOfRange for a negative index. The pointer lives until
    // the list next changes.
    KeyframeEx* GetKey(std::int32_t index);
    KeyframeEx* operator[](std::int32_t index) { return GetKey(index); }

    // Appends a key (no sorting, no duplicate check); returns 0.
    std::int32_t AddKey(float time, float value);

    // The count, then every key; false as soon as a write fails.
    bool Marshal(OutputBitstream& oss) const;
    // Reads a count and that many keys, appending each to the keys already held. An unreadable (fewer than 4 bytes)
    // or negative count returns false and changes nothing; a count of 0 is true. Keys are appended as they are
    // read, never reserved by the count, so a short stream ends at its first incomplete key with false and the keys
    // read so far.
    bool Unmarshal(InputBitstream& iss);
};

} // namespace client
