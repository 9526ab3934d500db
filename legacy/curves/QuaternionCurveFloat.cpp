// The float forms of QuaternionCurve: key insertion and the engine's evaluation.
#include "legacy/curves/QuaternionCurve.hpp"

namespace client
{

std::int32_t QuaternionCurve::AddKey(float time, const engine::Quaternion& q)
{
    x.AddKey(time, q.x);
    y.AddKey(time, q.y);
    z.AddKey(time, q.z);
    return w.AddKey(time, q.w);
}

engine::Quaternion QuaternionCurve::Evaluate(float time) const
{
    if (x.keys().empty())
    {
        return engine::Quaternion{};
    }
    return engine::Quaternion{x.Evaluate(time), y.Evaluate(time), z.Evaluate(time), w.Evaluate(time)};
}

} // namespace client
