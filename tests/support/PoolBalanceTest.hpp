#pragma once

#include <gtest/gtest.h>

#include "tests/support/PoolBalance.hpp"

namespace testing_support
{

// A fixture whose every test ends with the pool balance check: whatever it took from a pool must be back.
class PoolBalanceTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(m_balance.Differences(), "") << "items not given back to their pools"; }

private:
    PoolBalance m_balance;
};

} // namespace testing_support
