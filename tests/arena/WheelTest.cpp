/*
 * Checks the text, cooldown, prize and stopping rules of the wheel against a real settings file.
 * The fixture gives the tests built on it a store in a temporary folder, points the static
 * ArenaPrefs at it and freezes ArenaWallClock, so moving the clock is an explicit step. A spin
 * goes through WheelRules::CommitSpin or Spin into that store; the tests then look at it through
 * ArenaPrefs, or reread the file with a second store to see what a restart would find. The plain
 * TEST cases need no store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arena/coilrun/labels/NumberText.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/wheel/WheelRules.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using coilrun::ArenaPrefs;
using coilrun::ArenaWallClock;
using coilrun::NumberText;
using coilrun::WheelItemTypes;
using coilrun::WheelRules;

// 2040-01-01 00:00:00 UTC, past the end of a signed 32-bit seconds count.
constexpr std::int64_t Year2040 = 2208988800;

TEST(NumberTextTest, GroupsAndPadsWithoutALocale)
{
    // The smallest 64-bit value has no positive counterpart, so an implementation that simply
    // negates its input would overflow on the last entry.
    const std::vector<std::pair<std::int64_t, std::string>> grouped{
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {1234567, "1,234,567"},
        {-1234, "-1,234"}, {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : grouped)
    {
        EXPECT_EQ(NumberText::Grouped(value), text) << value;
    }
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hours do not wrap at a day, so 360000 seconds give 100 hours,
    // and a negative duration is shown as zero.
    const std::vector<std::pair<std::int64_t, std::string>> clocks{
        {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const auto& [seconds, text] : clocks)
    {
        EXPECT_EQ(NumberText::HoursMinutesSeconds(seconds), text) << seconds;
    }
    EXPECT_EQ(NumberText::TimeOfDay(86400 + 3725), "01:02:05") << "whole days are dropped";
    EXPECT_EQ(NumberText::TwoDigits(5), "05");
    // Unlike the other clock texts, this one does not pad: 65 seconds are one minute and five
    // seconds, written "1:5".
    EXPECT_EQ(NumberText::MinutesSeconds(65), "1:5");
}

class WheelTest : public ::testing::Test
{
protected:
    // ArenaPrefs and the clock are static state shared by the whole process, so they are set again
    // for each test. The store already exists here because members are initialised before the
    // constructor body runs.
    WheelTest()
    {
        ArenaPrefs::Use(settings.get());
        ArenaPrefs::ResetWarnings();
        ArenaWallClock::Fix(Year2040);
    }
    // The body runs before the members are destroyed, so ArenaPrefs lets go of the store while it
    // is still alive and the next test starts with an unfixed clock.
    ~WheelTest() override
    {
        ArenaPrefs::Use(nullptr);
        ArenaWallClock::Fix(std::nullopt);
    }

    // The store as a new process would read it from the file.
    std::map<std::string, std::int64_t> Reread(const std::vector<std::string>& keys) const
    {
        // A second store on the same folder sees what was written to the file, not values held in
        // memory by the fixture's store. The fallback -1 marks a key that is absent.
        engine::StoredSettings fresh(folder.Path());
        std::map<std::string, std::int64_t> values;
        for (const std::string& key : keys)
        {
            values[key] = fresh.GetInt64(key, -1);
        }
        return values;
    }

    // The countdown shown by a free-spin check now, or empty when the spin is allowed.
    static std::string Check()
    {
        const std::int64_t now = WheelRules::WheelClockNow();
        const std::int64_t last = WheelRules::LastSpinTime();
        if (WheelRules::SpinAllowed(now, last, WheelRules::defaultSpinCooldown))
        {
            return {};
        }
        // The remaining time is the end of the cooldown minus now: 1800 seconds after a spin, 3600
        // + last - now leaves 1800, shown as 00:30:00.
        return WheelRules::CountdownText(WheelRules::defaultSpinCooldown + last - now);
    }

    // The folder must stay declared before the store: its path is used to build the store, and it
    // is destroyed after it.
    testing_support::TempFolder folder;
    std::unique_ptr<engine::StoredSettings> settings = std::make_unique<engine::StoredSettings>(folder.Path());
};

TEST_F(WheelTest, TheCooldownRunsAnHourOnAClockPast2038)
{
    // Guards the premise of the test: if the clock fitted into 32 bits, a truncated spin time
    // would go unnoticed below.
    ASSERT_GT(WheelRules::WheelClockNow(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Check(), "") << "a fresh install may spin";
    const std::int64_t spunAt = WheelRules::WheelClockNow();
    WheelRules::CommitSpin(WheelItemTypes::NoPrize, spunAt);
    EXPECT_EQ(Check(), "NEXT SPIN IN   01:00:00");
    ArenaWallClock::Fix(Year2040 + 1800);
    EXPECT_EQ(Check(), "NEXT SPIN IN   00:30:00");
    // The limit is inclusive: after exactly 3600 seconds the spin is allowed again.
    ArenaWallClock::Fix(Year2040 + 3600);
    EXPECT_EQ(Check(), "");
    EXPECT_EQ(Reread({"LastSpinTime"}).at("LastSpinTime"), spunAt) << "kept whole in the file";
}

TEST_F(WheelTest, APrizeIsInTheFileWithItsSpinTimeAndNothingBeforeTheScopeEnds)
{
    settings->SetInt("PlayerCoins", 40);
    // Gives the file a known older value, so the reread inside the scope can tell a held-back
    // write (40) from one that got through (1).
    settings->Save();
    {
        // While this object lives, the two writes stay out of the file; both have to be missing,
        // or a process that stops halfway would leave a spin time without its coins.
        const ArenaPrefs::OneSave oneSave;
        ArenaPrefs::SetInt64("LastSpinTime", 77);
        ArenaPrefs::SetInt("PlayerCoins", 1);
        EXPECT_EQ(Reread({"LastSpinTime", "PlayerCoins"}),
                  (std::map<std::string, std::int64_t>{{"LastSpinTime", -1}, {"PlayerCoins", 40}}));
    }
    // The result is the new coin total: the 1 set in the scope above plus the prize of 250.
    const std::int64_t stored = WheelRules::CommitSpin(WheelItemTypes::CoinPrize_250x, 1234);
    EXPECT_EQ(stored, 251);
    // The process stops here: a new one reads both.
    EXPECT_EQ(Reread({"LastSpinTime", "PlayerCoins"}),
              (std::map<std::string, std::int64_t>{{"LastSpinTime", 1234}, {"PlayerCoins", 251}}));
}

TEST_F(WheelTest, EachPrizeTypeRaisesOnlyItsKey)
{
    const std::vector<std::string> keys{"AvailableBoosterByID0", "AvailableBoosterByID1", "AvailableBoosterByID2",
                                        "AvailableBoosterByID3", "PlayerCoins"};
    const std::vector<std::pair<WheelItemTypes, std::map<std::string, std::int64_t>>> cases{
        {WheelItemTypes::MagnetBooster_1x, {{"AvailableBoosterByID1", 1}}},
        {WheelItemTypes::ExtraSpeedMultiplier_1x, {{"AvailableBoosterByID3", 1}}},
        {WheelItemTypes::CoinPrize_1000x, {{"PlayerCoins", 1000}}},
        {WheelItemTypes::NoPrize, {}},
    };
    // All keys go back to 5 before each case, so a prize left by the previous one cannot hide a
    // wrong write. A coin prize of 1000 must then give 1005 coins and leave the boosters at 5.
    for (const auto& [type, raised] : cases)
    {
        for (const std::string& key : keys)
        {
            settings->SetInt(key, 5);
        }
        WheelRules::CommitSpin(type, 99);
        for (const std::string& key : keys)
        {
            const auto found = raised.find(key);
            EXPECT_EQ(ArenaPrefs::GetInt(key), 5 + (found != raised.end() ? found->second : 0))
                << WheelRules::TypeName(type) << " " << key;
        }
    }
}

TEST_F(WheelTest, AnUnusableStoredSpinTimeReadsAsNeverSpun)
{
    // A negative number, a text and a fraction are each read as 0, which lies far more than an
    // hour before the fixed clock, so the spin is allowed.
    for (const char* json : {R"({"LastSpinTime": -3600})", R"({"LastSpinTime": "soon"})", R"({"LastSpinTime": 1.5})"})
    {
        folder.WriteFile("settings.json", json);
        settings = std::make_unique<engine::StoredSettings>(folder.Path());
        // The assignment above destroyed the store that ArenaPrefs was pointing to, so it has to
        // be redirected before anything is read.
        ArenaPrefs::Use(settings.get());
        EXPECT_EQ(WheelRules::LastSpinTime(), 0) << json;
        EXPECT_EQ(Check(), "") << json;
    }
}

TEST_F(WheelTest, ASpinDrawsOneOfTheSixteenSlotsAndStoresItsPrize)
{
    // Seeding twice with the same value replays the same sequence. The match therefore also
    // requires the slot to be the first number Spin draws, from the same range.
    engine::Random::InitState(7);
    const int expected = engine::Random::Range(0, 16);
    engine::Random::InitState(7);
    const WheelRules::SpinOutcome outcome = WheelRules::Spin(500);
    EXPECT_EQ(outcome.slot, expected);
    EXPECT_EQ(outcome.type, WheelRules::SlotTypes()[static_cast<std::size_t>(expected)]);
    EXPECT_EQ(WheelRules::LastSpinTime(), 500);
}

TEST(WheelRulesTest, SlotsCarryTheSharesOfTheirPrizes)
{
    std::map<WheelItemTypes, int> counts;
    for (const WheelItemTypes type : WheelRules::SlotTypes())
    {
        ++counts[type];
    }
    // The shares add up to the sixteen slots: four boosters at 2 each, 3 + 2 + 1 coin slots and 2
    // without a prize.
    const std::map<WheelItemTypes, int> expected{{WheelItemTypes::UnzoomBooster_1x, 2},
                                                 {WheelItemTypes::MagnetBooster_1x, 2},
                                                 {WheelItemTypes::ScoreMultiplierBooster_1x, 2},
                                                 {WheelItemTypes::ExtraSpeedMultiplier_1x, 2},
                                                 {WheelItemTypes::CoinPrize_100x, 3},
                                                 {WheelItemTypes::CoinPrize_250x, 2},
                                                 {WheelItemTypes::CoinPrize_1000x, 1},
                                                 {WheelItemTypes::NoPrize, 2}};
    EXPECT_EQ(counts, expected);
    // Compared by position, so the order of the records matters as well as their values.
    const std::vector<int> values{1, 1, 1, 1, 100, 250, 1000, 0};
    for (std::size_t type = 0; type < values.size(); ++type)
    {
        EXPECT_EQ(WheelRules::PrizeRecords()[type].wheelItemValue, values[type]) << type;
    }
}

TEST(WheelRulesTest, SlotNamesSortByTheirNumbers)
{
    std::vector<std::string> names;
    // Filled from 16 down to 1 so that the sort has work to do. Compared as plain text,
    // "WheelItem-10" would come before "WheelItem-2".
    for (int i = 16; i >= 1; --i)
    {
        names.push_back("WheelItem-" + std::to_string(i));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b)
              { return WheelRules::NaturalSortKey(a) < WheelRules::NaturalSortKey(b); });
    EXPECT_EQ(names.front(), "WheelItem-1");
    EXPECT_EQ(names[1], "WheelItem-2");
    EXPECT_EQ(names[9], "WheelItem-10");
    // Runs of digits are padded to four places, so 7 becomes 0007; a longer run such as 12345 is
    // kept whole rather than cut.
    EXPECT_EQ(WheelRules::NaturalSortKey("a7b12345"), "a0007b12345");
}

TEST(WheelRulesTest, TheStopTurnsToTheSlotWithItsFinalTicks)
{
    struct Case
    {
        int slot;
        float angle;
        float seconds;
        int ticks;
        float tickInterval;
    };
    // Sixteen slots share 360 degrees, so each is 22.5 wide: slot 8 stops at -180 and slot 15 at
    // -337.5. Slot 0 needs no turn, yet its time is 0.1 seconds, not zero, which keeps the speed
    // finite.
    for (const Case& c : {Case{0, 0.0F, 0.1F, 0, 0.0F}, Case{8, -180.0F, 1.0F, 5, 0.0F},
                          Case{1, -22.5F, 1.0F, 1, 0.662F}, Case{15, -337.5F, 1.0F, 9, 0.106F}})
    {
        const WheelRules::StopPlan plan = WheelRules::PlanStop(c.slot);
        EXPECT_FLOAT_EQ(plan.targetAngle, c.angle) << c.slot;
        // The plan holds a speed, the reciprocal of the stopping time in seconds.
        EXPECT_NEAR(1.0F / plan.speed, c.seconds, 1e-6) << c.slot;
        EXPECT_EQ(plan.finalTicks, c.ticks) << c.slot;
        // An interval of 0 in the table means that it is not compared for that slot.
        if (c.tickInterval > 0.0F)
        {
            EXPECT_NEAR(plan.finalTickInterval, c.tickInterval, 0.001) << c.slot;
        }
    }
}

} // namespace
