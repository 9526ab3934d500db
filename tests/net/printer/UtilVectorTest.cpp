// kest::UtilVector lives in kit/extend; its test sits with the other diagnostics tests of modules above the kit.
#include <gtest/gtest.h>

#include "kit/extend/UtilVector.hpp"

namespace
{

using kest::UtilVector;
using kest::tessel::DFloat;

TEST(UtilVectorTest, Convert2DVector3)
{
    const auto v = UtilVector::Convert2DVector3("X:1,Z:2.5,W:7,Y");
    EXPECT_EQ(v.x.u, DFloat(1.0f).u);
    EXPECT_EQ(v.y.u, DFloat::zero.u);
    EXPECT_EQ(v.z.u, DFloat(2.5f).u);

    const auto later = UtilVector::Convert2DVector3("Y:1,Y:-2,x:5,Z:a,Z:1:2, X : 3");
    EXPECT_EQ(later.y.u, DFloat(-2.0f).u);
    EXPECT_EQ(later.z.u, DFloat::zero.u);
    EXPECT_EQ(later.x.u, DFloat::zero.u);
    EXPECT_EQ(UtilVector::Convert2DVector3("").x.u, DFloat::zero.u);
    EXPECT_EQ(UtilVector::Convert2DVector3("X: 4 ").x.u, DFloat(4.0f).u);
}

} // namespace
