#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/support/LogCapture.hpp"

namespace core_tests
{

// A fresh world and timer queue on a fake clock, with the log captured.
class WorldFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mox::core::MoxWorld::ResetForTests();
        kest::TimerUtil::ResetForTests();
        kest::TimerUtil::SetClock(clock);
        mox::core::MoxWorld::Awake();
        Calls().clear();
    }

    void TearDown() override
    {
        mox::core::MoxWorld::ResetForTests();
        kest::TimerUtil::ResetForTests();
    }

    // What the test systems and timers did, in order.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }

    engine::FakeClock clock{1000};
    testing_support::LogCapture log;
};

} // namespace core_tests
