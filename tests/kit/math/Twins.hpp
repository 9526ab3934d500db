#pragma once

#include <gtest/gtest.h>

#include "kit/math/DMath.hpp"
#include "kit/math/DQuaternion.hpp"
#include "kit/math/DRect.hpp"
#include "kit/math/DVector2.hpp"
#include "kit/math/DVector3.hpp"

namespace kit_tests
{

using kest::tessel::DFloat;

// The types of one of the kit's two namespaces.
template <class P>
struct Twin
{
    using Policy = P;
    using Math = kest::tessel::DMathT<P>;
    using V2 = kest::tessel::DVector2T<P>;
    using V3 = kest::tessel::DVector3T<P>;
    using Q = kest::tessel::DQuaternionT<P>;
    using Rect = kest::tessel::DRectT<P>;
    static constexpr bool IsTessel = P::NanAwareMinMax;
};

using BothTwins = ::testing::Types<kest::tessel::KestPolicy, kest::tessel::TesselPolicy>;

struct TwinNames
{
    template <class P>
    static std::string GetName(int)
    {
        return P::NanAwareMinMax ? "tessel" : "kest";
    }
};

inline DFloat D(float v)
{
    return DFloat(v);
}

// The float view, for tolerant checks in tests only.
inline float F(DFloat d)
{
    return d.f();
}

} // namespace kit_tests
