/*
 * Joins three component curves into vectors, sampled in DFloat or read key by key; x alone sets
 * the key count.
 */
#include "legacy/curves/Vector3Curve.hpp"

#include "legacy/curves/AnimationCurveExtension.hpp"
#include "legacy/curves/CurveKeys.hpp"

namespace client
{

Vector3Curve::DVector3 Vector3Curve::EvaluateD(DFloat time) const
{
    // No test for an empty curve is needed, as a component without keys evaluates to zero.
    const DFloat vx = AnimationCurveExtension::EvaluateD(x, time);
    const DFloat vy = AnimationCurveExtension::EvaluateD(y, time);
    const DFloat vz = AnimationCurveExtension::EvaluateD(z, time);
    return DVector3(vx, vy, vz);
}

engine::Vector3 Vector3Curve::operator[](std::int32_t i) const
{
    return engine::Vector3{CurveKey(x, i).value, CurveKey(y, i).value, CurveKey(z, i).value};
}

std::vector<engine::Vector3> Vector3Curve::GetAllKeyValues() const
{
    std::vector<engine::Vector3> values;
    values.reserve(x.keys().size());
    for (std::int32_t i = 0; i < x.length(); ++i)
    {
        // Goes through the checked operator, so a shorter y or z curve throws partway and no list
        // is returned.
        values.push_back((*this)[i]);
    }
    return values;
}

std::int32_t Vector3Curve::KeyCount() const
{
    return x.length();
}

Vector3Curve::DVector3 Vector3Curve::GetKeyValue(std::int32_t i) const
{
    return DVector3(DFloat(CurveKey(x, i).value), DFloat(CurveKey(y, i).value), DFloat(CurveKey(z, i).value));
}

} // namespace client
