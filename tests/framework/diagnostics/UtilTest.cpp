/*
 * Checks the Util helpers: server time, resource addresses and labels by index, number parsing,
 * and the shortcuts for JSON and logging. Only server time depends on shared state, a clock set
 * through Util::SetClock, so those tests have a fixture and the others call the functions
 * directly.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Util.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using kest::Util;

class UtilClockTest : public ::testing::Test
{
protected:
    void SetUp() override { Util::SetClock(&m_clock); }
    // Util holds only a pointer to the fixture's clock, so it must be reset before the fixture is
    // destroyed.
    void TearDown() override { Util::SetClock(nullptr); }
    engine::FakeClock m_clock;
};

TEST_F(UtilClockTest, ServerTimeAdvancesByWholeSecondsAcrossTheTickWrap)
{
    // The second start lies 1000 ms before the largest 32-bit tick, so advancing by 2500 ms
    // crosses the wrap. In both runs 2500 ms count as 2 whole seconds, and 100 becomes 102.
    for (const std::uint64_t start : {std::uint64_t{5000}, std::uint64_t{0xFFFFFFFFu} - 1000u})
    {
        m_clock.Set(start);
        Util::SetTime(100);
        EXPECT_EQ(Util::GetTime(), 100);
        m_clock.Advance(2500);
        EXPECT_EQ(Util::GetTime(), 102) << start;
    }
    m_clock.Set(0);
    Util::SetTime(INT32_MAX);
    m_clock.Advance(1000);
    // One second past INT32_MAX wraps around to INT32_MIN.
    EXPECT_EQ(Util::GetTime(), INT32_MIN);
}

TEST(UtilTest, QualityAddresses)
{
    // A skill quality of -3 is raised to 0, while an item quality goes into the address unchanged.
    EXPECT_EQ(Util::GetSkillQuality(-3), "ui://Common/SkillColor0");
    EXPECT_EQ(Util::GetSkillQuality(4), "ui://Common/SkillColor4");
    EXPECT_EQ(Util::GetItemQuality(-3), "ui://Common/ItemColor-3");
    EXPECT_EQ(Util::GetFancyQuality(2), "ui://Common/FancyColor2");
}

TEST(UtilTest, PrDsubLabels)
{
    EXPECT_EQ(Util::GetPrDsub(0), "PrdN-扣篮");
    EXPECT_EQ(Util::GetPrDsub(11), "PrdN-重干2分");
    // The second group starts at 12 and repeats the order of the first: 12 matches 0, and 23
    // matches 11.
    EXPECT_EQ(Util::GetPrDsub(12), "(没啥用)PrdOldC-扣篮");
    EXPECT_EQ(Util::GetPrDsub(23), "(没啥用)PrdOldC-重干2分");
    for (const int index : {24, -1, INT32_MIN})
    {
        EXPECT_EQ(Util::GetPrDsub(index), "下标超了，找不到含义");
    }
}

TEST(UtilTest, DecimalNumbers)
{
    // Blanks around the number and one sign are accepted. Text that is only partly a number is
    // refused as a whole, and so is 1e99, which is beyond the range of a float.
    const std::map<std::string, std::optional<float>> cases = {
        {"1", 1.0f},
        {" 2.5\t", 2.5f},
        {"-0.5", -0.5f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1E-1", 0.1f},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"1e", std::nullopt},
        {"+-1", std::nullopt},
        {".", std::nullopt},
        {"1 2", std::nullopt},
        {"1e99", std::nullopt},
    };
    for (const auto& [text, value] : cases)
    {
        EXPECT_EQ(Util::ParseSingle(text), value) << text;
    }
    // Both ends of the range parse. One past the upper end gives no value instead of wrapping.
    const std::map<std::string, std::optional<std::int32_t>> ints = {
        {"7", 7},
        {" -8 ", -8},
        {"+9", 9},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"x", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, value] : ints)
    {
        EXPECT_EQ(Util::ParseInt32(text), value) << text;
    }
}

TEST(UtilTest, Convert2Array2DInt)
{
    using Rows = std::vector<std::vector<std::int32_t>>;
    // A cell that is empty, not a number or out of range becomes 0 and keeps its place. Empty text
    // therefore gives one row with one 0, and rows may differ in length.
    EXPECT_EQ(Util::Convert2Array2DInt("1,2;3,x", ';', ','), (Rows{{1, 2}, {3, 0}}));
    EXPECT_EQ(Util::Convert2Array2DInt("", ';', ','), (Rows{{0}}));
    EXPECT_EQ(Util::Convert2Array2DInt(";5,", ';', ','), (Rows{{0}, {5, 0}}));
    EXPECT_EQ(Util::Convert2Array2DInt("3000000000|-4", '|', ','), (Rows{{0}, {-4}}));
}

struct Point
{
    int x = 0;
    std::string name;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Point, x, name)
};

TEST(UtilTest, JsonAndLogShortcuts)
{
    const std::string text = Util::JsonSerialize(Point{3, "a"});
    // nlohmann::json orders object keys by name, so "name" precedes "x" although the macro lists x
    // first.
    EXPECT_EQ(text, R"({"name":"a","x":3})");
    const Point back = Util::JsonDeserialize<Point>(text);
    EXPECT_EQ(back.x, 3);
    EXPECT_EQ(back.name, "a");
    EXPECT_THROW(Util::JsonDeserialize<Point>("{"), nlohmann::json::exception);

    testing_support::LogCapture log;
    Util::LogWarning("careful");
    Util::LogError(42);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), std::vector<std::string>{"careful"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"42"});
}

} // namespace
