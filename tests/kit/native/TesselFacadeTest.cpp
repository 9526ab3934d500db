// Tessel: Initialize through the kit, and LogCallback's levels and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/math/Native.hpp"
#include "kit/math/Tessel.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using kest::tessel::eLogPriority;
using kest::tessel::Tessel;

TEST(TesselFacade, LogCallbackMapsEachPriorityToItsLevel)
{
    struct Case
    {
        std::int32_t priority;
        engine::LogLevel level;
    };
    // Priority 2 becomes Warning and 4 becomes Error. The other values here, the negative one
    // included, fall back to Info, so an unexpected number still leaves a line in the log.
    const Case cases[] = {
        {0, engine::LogLevel::Info},  {1, engine::LogLevel::Info},  {2, engine::LogLevel::Warning},
        {3, engine::LogLevel::Info},  {4, engine::LogLevel::Error}, {5, engine::LogLevel::Info},
        {-7, engine::LogLevel::Info},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case keeps the count at one entry, since lines from earlier cases
        // would otherwise add up.
        testing_support::LogCapture log;
        Tessel::LogCallback(c.priority, "step 3 done");
        const auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.priority;
        EXPECT_EQ(entries[0].level, c.level) << c.priority;
        EXPECT_EQ(entries[0].text, "Tessel: step 3 done") << c.priority;
    }
}

TEST(TesselFacade, NullTextLogsThePrefix)
{
    testing_support::LogCapture log;
    // A null text must not be read as a string. The line is still logged at the priority's level,
    // with nothing after the prefix.
    Tessel::LogCallback(4, nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Tessel: ");
}

TEST(TesselFacade, InitializeAcceptsEveryPriorityAndTheKitRejectsOthers)
{
    // The reset comes before the first Initialize, so the loop does not lean on what an earlier
    // test set up.
    kest::tessel::NativeApi::ResetForTest();
    for (auto pri : {eLogPriority::Debug, eLogPriority::Info, eLogPriority::Warning, eLogPriority::Event,
                     eLogPriority::Error, eLogPriority::None})
    {
        EXPECT_TRUE(Tessel::Initialize(pri));
    }
    // These calls go to the kit's own entry, past the facade's enum, because 6 and -1 have no
    // enumerator in the list above. A result of 0 is the refusal.
    EXPECT_EQ(Tessel_Initialize(6, &Tessel::LogCallback), 0);
    EXPECT_EQ(Tessel_Initialize(-1, nullptr), 0);
}

TEST(TesselFacade, BothNameSetsReachOneFacade)
{
    testing_support::LogCapture log;
    tessel::Tessel::LogCallback(static_cast<std::int32_t>(tessel::eLogPriority::Warning), "from tessel");
    Tessel::LogCallback(static_cast<std::int32_t>(eLogPriority::Warning), "from kest");
    // Both calls land in the same capture in call order, which shows that the two namespaces lead
    // to the same callback.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Tessel: from tessel", "Tessel: from kest"}));
    EXPECT_STREQ(tessel::Native::Dll, "tessel");
    EXPECT_EQ(tessel::Native::Conv, 2);
    tessel::NativeApi::ResetForTest();
    EXPECT_TRUE(tessel::Tessel::Initialize(tessel::eLogPriority::None));
}

} // namespace
