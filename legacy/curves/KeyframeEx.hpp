#pragma once

#include "net/wire/GlobalBitstreams.hpp"

namespace client
{

// One (time, value) key of a curve record; on the bit stream the 8 bytes time, value (little-endian floats).
class KeyframeEx
{
public:
    KeyframeEx() = default;
    KeyframeEx(float time, float value) : m_Time(time), m_Value(value) {}

    float time() const { return m_Time; }
    void SetTime(float time) { m_Time = time; }
    float value() const { return m_Value; }
    void SetValue(float value) { m_Value = value; }

    // Time, then value; false at the first write that fails.
    bool Marshal(OutputBitstream& oss) const;
    // Time, then value; false at the first read that fails (a failed read moves nothing).
    bool Unmarshal(InputBitstream& iss);

private:
    float m_Time = 0;
    float m_Value = 0;
};

} // namespace client
