/*
 * Writes and reads three curves back to back in a fixed order.
 */
#include "legacy/anim/Vector3CurveEx.hpp"

namespace basketball::game
{

bool Vector3CurveEx::Marshal(client::OutputBitstream& oss) const
{
    return x.Marshal(oss) && y.Marshal(oss) && z.Marshal(oss);
}

bool Vector3CurveEx::Unmarshal(client::InputBitstream& iss)
{
    // AnimationCurveEx::Unmarshal appends, so without the reset old keys would remain.
    for (client::AnimationCurveEx* curve : {&x, &y, &z})
    {
        *curve = client::AnimationCurveEx();
        if (!curve->Unmarshal(iss))
        {
            return false;
        }
    }
    return true;
}

} // namespace basketball::game
