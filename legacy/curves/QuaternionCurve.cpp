/*
 * Samples the four component curves in DFloat and reads single keys by index, with x alone
 * deciding whether there are keys and how many.
 */
#include "legacy/curves/QuaternionCurve.hpp"

#include "legacy/curves/AnimationCurveExtension.hpp"
#include "legacy/curves/CurveKeys.hpp"

namespace client
{

QuaternionCurve::DQuaternion QuaternionCurve::EvaluateD(DFloat time) const
{
    // A keyless curve evaluates to zero, so without this test the result would be four zeros,
    // which is no rotation.
    if (x.keys().empty())
    {
        return DQuaternion::identity;
    }
    const DFloat vx = AnimationCurveExtension::EvaluateD(x, time);
    const DFloat vy = AnimationCurveExtension::EvaluateD(y, time);
    const DFloat vz = AnimationCurveExtension::EvaluateD(z, time);
    const DFloat vw = AnimationCurveExtension::EvaluateD(w, time);
    return DQuaternion(vx, vy, vz, vw);
}

engine::Quaternion QuaternionCurve::operator[](std::int32_t i) const
{
    // Values go in as x, y, z, w, although the curves are declared with w first.
    return engine::Quaternion{CurveKey(x, i).value, CurveKey(y, i).value, CurveKey(z, i).value, CurveKey(w, i).value};
}

QuaternionCurve::DQuaternion QuaternionCurve::GetKeyValue(std::int32_t i) const
{
    return DQuaternion(DFloat(CurveKey(x, i).value), DFloat(CurveKey(y, i).value), DFloat(CurveKey(z, i).value),
                       DFloat(CurveKey(w, i).value));
}

std::int32_t QuaternionCurve::KeyCount() const
{
    return x.length();
}

} // namespace client
