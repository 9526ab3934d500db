#pragma once

// The one SmoothDamp of DVector2 and DVector3 (included by their sources only). The vectors differ in two
// things, given by VectorSmoothDampTraits: their components, and the overshoot that snaps to the target (a dot
// product above zero for DVector2, above one for DVector3).

#include <array>
#include <cstddef>
#include <utility>

#include "kit/math/DFloat.hpp"
#include "kit/math/DMath.hpp"
#include "kit/math/DVector2.hpp"
#include "kit/math/DVector3.hpp"
#include "kit/math/Policy.hpp"

namespace kest::tessel
{

template <class V>
struct VectorSmoothDampTraits;

template <KitPolicy P>
struct VectorSmoothDampTraits<DVector2T<P>>
{
    using Policy = P;
    static constexpr std::array<DFloat DVector2T<P>::*, 2> Axes{&DVector2T<P>::x, &DVector2T<P>::y};
    static constexpr DFloat SnapAbove = DFloat::zero;
};

template <KitPolicy P>
struct VectorSmoothDampTraits<DVector3T<P>>
{
    using Policy = P;
    static constexpr std::array<DFloat DVector3T<P>::*, 3> Axes{&DVector3T<P>::x, &DVector3T<P>::y, &DVector3T<P>::z};
    static constexpr DFloat SnapAbove = DFloat::one;
};

// Runs step(component, index) over x, y (and z), in that order, unrolled at compile time.
template <class V, class Step>
void EachAxis(Step step)
{
    constexpr auto axes = VectorSmoothDampTraits<V>::Axes;
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (step(axes[I], I), ...);
    }
    (std::make_index_sequence<axes.size()>{});
}

// Every per-component step runs over x, y (and z) before the next step starts; the velocity is read as passed
// in and written back before the overshoot test, so a velocity that aliases current or target is seen changed
// there.
template <class V>
V VectorSmoothDamp(const V& current, const V& target, V& currentVelocity, DFloat smoothTime, DFloat maxSpeed,
                   DFloat deltaTime)
{
    using Traits = VectorSmoothDampTraits<V>;
    using P = typename Traits::Policy;
    using Component = DFloat V::*;

    const V velocity = currentVelocity;
    const DFloat s = DMathT<P>::Max(DVector3T<P>::_smoothDampValue, smoothTime);
    const DFloat omega = DFloat::two / s;
    const DFloat k = omega * deltaTime;
    const DFloat linear = DFloat::one + k;
    const DFloat square = (DFloat::FromMem(0x3EF5C28Fu) * k) * k;
    const DFloat firstTwo = linear + square;
    const DFloat cube = ((DFloat::FromMem(0x3E70A3D7u) * k) * k) * k;
    const DFloat e = DFloat::one / (firstTwo + cube);
    const V offset = current - target;
    const V change = V::ClampMagnitude(offset, maxSpeed * s);
    const V goal = current - change;
    std::array<DFloat, Traits::Axes.size()> temp{};
    EachAxis<V>([&](Component c, std::size_t i) { temp[i] = (velocity.*c + (change.*c * omega)) * deltaTime; });
    V damped;
    EachAxis<V>([&](Component c, std::size_t i) { damped.*c = (velocity.*c - (temp[i] * omega)) * e; });
    currentVelocity = damped;
    V output;
    EachAxis<V>([&](Component c, std::size_t i) { output.*c = goal.*c + ((change.*c + temp[i]) * e); });
    const V toTarget = target - current;
    const V past = output - target;
    if (V::Dot(toTarget, past) > Traits::SnapAbove)
    {
        output = target;
        V rest;
        EachAxis<V>([&](Component c, std::size_t) { rest.*c = (target.*c - target.*c) / deltaTime; });
        currentVelocity = rest;
    }
    return output;
}

} // namespace kest::tessel
