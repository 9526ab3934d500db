#pragma once

#include <cstdint>
#include <vector>

#include "kit/math/DVector3.hpp"
#include "platform/engine/AnimationCurve.hpp"
#include "platform/engine/Math.hpp"

namespace client
{

// A position over time: one engine curve per component. The queries by key index take y and z at the index of
// x; a y or z curve with fewer keys raises mox::ArgumentOutOfRange, as does any index that is not a key.
class Vector3Curve
{
public:
    using DFloat = ::tessel::DFloat;
    using DVector3 = ::tessel::DVector3;

    engine::AnimationCurve x;
    engine::AnimationCurve y;
    engine::AnimationCurve z;

    // Adds a key at time to x, then y, then z, each component rounded in double to digits decimal places (ties to
    // the even neighbour). Returns z's insertion result (-1 when a key held that time). digits outside 0 ... 15
    // raise mox::ArgumentOutOfRange before any key is added.
    std::int32_t AddKey(float time, const engine::Vector3& vec, std::int32_t digits);

    // The engine's own evaluation of each component.
    engine::Vector3 Evaluate(float time) const;
    // The deterministic evaluation of x, then y, then z.
    DVector3 EvaluateD(DFloat time) const;

    // The values of key i.
    engine::Vector3 operator[](std::int32_t i) const;
    // One entry a key of x.
    std::vector<engine::Vector3> GetAllKeyValues() const;
    std::int32_t KeyCount() const;
    // The time of x's last key, 0 without keys.
    float Length() const;
    // The bits of key i's values.
    DVector3 GetKeyValue(std::int32_t i) const;
    float GetKeyTime(std::int32_t i) const;
    std::vector<float> GetAllKeyTimes() const;
};

} // namespace client
