#pragma once

// NOT DETERMINISTIC. The SmoothDamp forms that take the engine's frame time as their time step: the frame time
// differs between clients, so nothing of the simulation may call these. Presentation code only.

#include "kit/math/DFloat.hpp"
#include "kit/math/DVector3.hpp"
#include "platform/engine/FrameDriver.hpp"

namespace kest::tessel::frametime
{

// SmoothDamp with no speed limit and the time step of the current frame (its float bits).
template <KitPolicy P>
DVector3T<P> SmoothDamp(const DVector3T<P>& current, const DVector3T<P>& target, DVector3T<P>& currentVelocity,
                        DFloat smoothTime, const engine::FrameDriver& frames)
{
    return DVector3T<P>::SmoothDamp(current, target, currentVelocity, smoothTime, DFloat::PositiveInfinity,
                                    DFloat(frames.DeltaTime()));
}

template <KitPolicy P>
DVector3T<P> SmoothDamp(const DVector3T<P>& current, const DVector3T<P>& target, DVector3T<P>& currentVelocity,
                        DFloat smoothTime, DFloat maxSpeed, const engine::FrameDriver& frames)
{
    return DVector3T<P>::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, DFloat(frames.DeltaTime()));
}

} // namespace kest::tessel::frametime
