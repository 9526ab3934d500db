#pragma once

#include <cstdint>

#include "kit/math/DQuaternion.hpp"
#include "platform/engine/AnimationCurve.hpp"
#include "platform/engine/Math.hpp"

namespace client
{

// A rotation over time: one engine curve per component, never normalised. Without keys (in x) it is the
// identity. Key queries take y, z and w at the index of x; a missing key raises mox::ArgumentOutOfRange.
class QuaternionCurve
{
public:
    using DFloat = ::tessel::DFloat;
    using DQuaternion = ::tessel::DQuaternion;

    engine::AnimationCurve w;
    engine::AnimationCurve x;
    engine::AnimationCurve y;
    engine::AnimationCurve z;

    // Adds q's components unrounded to x, y, z, w; returns w's insertion result.
    std::int32_t AddKey(float time, const engine::Quaternion& q);

    // The engine's evaluation of x, y, z, w; the identity without keys.
    engine::Quaternion Evaluate(float time) const;
    // The deterministic evaluation of x, y, z, then w; the kit's identity without keys.
    DQuaternion EvaluateD(DFloat time) const;

    engine::Quaternion operator[](std::int32_t i) const;
    DQuaternion GetKeyValue(std::int32_t i) const;
    std::int32_t KeyCount() const;
};

} // namespace client
