/*
 * Streams a key as two floats; both directions must keep the same field order.
 */
#include "legacy/curves/KeyframeEx.hpp"

namespace client
{

bool KeyframeEx::Marshal(OutputBitstream& oss) const
{
    return oss.WriteFloat(m_Time) && oss.WriteFloat(m_Value);
}

bool KeyframeEx::Unmarshal(InputBitstream& iss)
{
    return iss.ReadFloat(m_Time) && iss.ReadFloat(m_Value);
}

} // namespace client
