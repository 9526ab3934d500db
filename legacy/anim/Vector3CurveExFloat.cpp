// The float query of Vector3CurveEx (kept out of the reader, which the fuzz target builds alone).
#include "legacy/anim/Vector3CurveEx.hpp"

namespace basketball::game
{

float Vector3CurveEx::Length() const
{
    return static_cast<float>(x.length());
}

} // namespace basketball::game
