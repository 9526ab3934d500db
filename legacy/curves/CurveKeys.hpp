#pragma once

#include <cstdint>

#include "framework/core/Errors.hpp"
#include "platform/engine/AnimationCurve.hpp"

namespace client
{

// Key index of an engine curve, or mox::ArgumentOutOfRange when the curve has no such key (a negative index, or a
// curve shorter than the one that gave the index).
inline const engine::Keyframe& CurveKey(const engine::AnimationCurve& curve, std::int32_t index)
{
    if (index < 0 || index >= curve.length())
    {
        throw mox::ArgumentOutOfRange();
    }
    return curve.keys()[static_cast<std::size_t>(index)];
}

} // namespace client
