#pragma once

#include "legacy/curves/AnimationCurveEx.hpp"
#include "net/wire/GlobalBitstreams.hpp"

namespace basketball::game
{

// Three key-list curves written to and read from a bit stream: the x record, the y record, the z record.
class Vector3CurveEx
{
public:
    client::AnimationCurveEx x;
    client::AnimationCurveEx y;
    client::AnimationCurveEx z;

    // The number of keys of x.
    float Length() const;

    // x, y, z in order; false at the first curve that fails.
    bool Marshal(client::OutputBitstream& oss) const;
    // Each of x, y, z in turn is replaced by a new curve and read; false at the first that fails, which keeps what
    // it read, while the curves after it keep what they held.
    bool Unmarshal(client::InputBitstream& iss);
};

} // namespace basketball::game
