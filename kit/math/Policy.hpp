#pragma once

#include <concepts>

namespace kest::tessel
{

// The kit's two namespaces share one implementation of the maths and differ in exactly three places, chosen
// by these policies.
struct KestPolicy
{
    // Max and Min of two values look at NaN bit patterns first.
    static constexpr bool NanAwareMinMax = false;
    // Direction ids measure the roll from up about the forward axis (else the yaw from forward about up),
    // and DVector3 offers FromRoll.
    static constexpr bool RollDirections = true;
};

struct TesselPolicy
{
    static constexpr bool NanAwareMinMax = true;
    static constexpr bool RollDirections = false;
};

template <class P>
concept KitPolicy = requires
{
    {
        P::NanAwareMinMax
        } -> std::convertible_to<bool>;
    {
        P::RollDirections
        } -> std::convertible_to<bool>;
};

} // namespace kest::tessel
