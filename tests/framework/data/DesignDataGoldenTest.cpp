#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/data/GlobalData.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

using kest::table::GlobalData;

// The bytes of a hex fixture: hex pairs separated by blanks, "#" to the end of the line a comment.
std::vector<std::uint8_t> HexFixture(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream pairs(line.substr(0, line.find('#')));
        std::string pair;
        while (pairs >> pair)
        {
            EXPECT_EQ(pair.size(), 2u) << pair;
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
        }
    }
    return bytes;
}

// The hand-written file pins the layout: a changed type code, tag, order or encoding in the reader fails here.
// (tools/design_data_writer is held to the same bytes by the test tools.design_data_golden_bytes.)
TEST(DesignDataGoldenTest, TheReaderGivesTheValuesOfTheHandWrittenFile)
{
    const std::vector<std::uint8_t> bytes =
        HexFixture(testing_support::ReadSourceFile("tests/framework/data/golden/Config.golden.hex"));
    ASSERT_EQ(bytes.size(), 763u);
    GlobalData::Table.Clear();
    GlobalData::LoadConfig(bytes);

    const auto& table = GlobalData::Table;
    ASSERT_EQ(table.AllConfig.size(), 1u);
    const kest::table::AllConfigDefine& config = table.AllConfig[0];
    EXPECT_EQ(config.DefaultCoin, 5000000000);
    EXPECT_EQ(config.DeathLost, -2);
    EXPECT_EQ(config.DeathLostPostOrder, 0);
    EXPECT_EQ(config.FirstLevelEnterRoomCost, "10,20");
    EXPECT_EQ(config.GameMaxTime, 300);
    EXPECT_EQ(config.Version, "1.0.4");
    EXPECT_EQ(config.ChainId, 56);
    EXPECT_EQ(config.ExchangeChainId, 0);
    EXPECT_EQ(config.ExchangeDomainVersion, "");

    ASSERT_EQ(table.SkinShop.size(), 1u);
    EXPECT_EQ(table.SkinShop[0].ID, 7);
    EXPECT_EQ(table.SkinShop[0].Cost, 1500);
    EXPECT_EQ(table.SkinShop[0].BodyName, "body_07");
    EXPECT_EQ(table.SkinShop[0].HeadName, "head_07");

    ASSERT_EQ(table.Language.size(), 1u);
    EXPECT_EQ(table.Language[0].ID, "LOGIN");
    EXPECT_EQ(table.Language[0].ENGLISH, "Log in\nnow");
    EXPECT_EQ(table.Language[0].KOREAN, "\xEB\xA1\x9C\xEA\xB7\xB8\xEC\x9D\xB8");
    EXPECT_EQ(table.Language[0].ZH_HANT, "");
    GlobalData::Table.Clear();
}

} // namespace
