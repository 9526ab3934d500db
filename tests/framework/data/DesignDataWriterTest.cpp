/*
 * Checks the helper that turns JSON and CSV sources into design-data tables for other tests. Good
 * sources must fill the columns they name, and bad ones must throw std::invalid_argument.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/DesignDataWriter.hpp"

namespace
{

using design_data_writer::TablesFromCsv;
using design_data_writer::TablesFromJson;

TEST(DesignDataWriterTest, JsonSourceFillsNamedColumns)
{
    // 5000000000 does not fit in 32 bits, so it comes through only if DefaultCoin is parsed as a
    // 64-bit value.
    const auto tables =
        TablesFromJson(R"({"AllConfig": [{"DefaultCoin": 5000000000, "Version": "1.0", "PrivateKey": ""}],
        "SkinShop": [{"ID": 1, "Cost": -2, "BodyName": "b"}], "Language": [{"ID": "k", "ZH_HANT": "z"}]})");
    ASSERT_EQ(tables.AllConfig.size(), 1u);
    EXPECT_EQ(tables.AllConfig[0].DefaultCoin, 5000000000);
    EXPECT_EQ(tables.AllConfig[0].Version, "1.0");
    EXPECT_EQ(tables.SkinShop.at(0).Cost, -2);
    EXPECT_EQ(tables.Language.at(0).ZH_HANT, "z");
}

TEST(DesignDataWriterTest, CsvSourceWithQuotes)
{
    kest::table::DesignCombine tables;
    // Mixes both line endings and a blank line, which adds no row. Inside quotes a comma is plain
    // text and a doubled quote stands for one.
    TablesFromCsv("Language", "ID,ENGLISH\r\nk1,\"a, \"\"b\"\"\"\n\nk2,c\n", tables);
    ASSERT_EQ(tables.Language.size(), 2u);
    EXPECT_EQ(tables.Language[0].ENGLISH, "a, \"b\"");
    EXPECT_EQ(tables.Language[1].ID, "k2");
    TablesFromCsv("SkinShop", "ID,Cost\n3,\n", tables);
    EXPECT_EQ(tables.SkinShop.at(0).ID, 3);
}

TEST(DesignDataWriterTest, RefusesBadSources)
{
    // Covers a filled PrivateKey, unknown names, wrong JSON types and 2147483648, one more than an
    // Int32 column can hold.
    const char* json[] = {
        R"({"AllConfig": [{"PrivateKey": "0xabc"}]})",
        R"({"AllConfig": [{"Nope": 1}]})",
        R"({"Other": []})",
        R"({"SkinShop": [{"ID": "1"}]})",
        R"({"SkinShop": [{"ID": 2147483648}]})",
        R"({"SkinShop": {}})",
        R"([1])",
        R"({)",
    };
    for (const char* source : json)
    {
        EXPECT_THROW(TablesFromJson(source), std::invalid_argument) << source;
    }
    kest::table::DesignCombine tables;
    EXPECT_THROW(TablesFromCsv("SkinShop", "ID\nx\n", tables), std::invalid_argument);
    // The row has fewer cells than the header.
    EXPECT_THROW(TablesFromCsv("SkinShop", "ID,Cost\n1\n", tables), std::invalid_argument);
    EXPECT_THROW(TablesFromCsv("AllConfig", "PrivateKey\nkey\n", tables), std::invalid_argument);
    // The quote is never closed.
    EXPECT_THROW(TablesFromCsv("SkinShop", "ID\n\"1\n", tables), std::invalid_argument);
}

} // namespace
