/*
 * Checks the loading of whole design-data files into typed tables. A test builds rows with
 * RowWriter and BodyWriter, or fills a DesignCombine, lets WriteFile add the header, passes the
 * bytes to GlobalData::LoadConfig and then looks at GlobalData::Table. That table is static and
 * shared by the tests, so the fixture empties it after each one. The cases cover full round trips,
 * data the client does not know, and files that must be refused without touching the loaded
 * tables.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Errors.hpp"
#include "framework/data/GlobalData.hpp"
#include "platform/engine/Resources.hpp"
#include "tests/support/DesignDataWriter.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using design_data_writer::BodyWriter;
using design_data_writer::Broken;
using design_data_writer::RowWriter;
using kest::table::AllConfigDefine;
using kest::table::DataReader;
using kest::table::DesignCombine;
using kest::table::GlobalData;
using kest::table::LanguageDefine;
using kest::table::SkinShopDefine;

// Every column of a row set to a value derived from its ordinal and seed.
template <class Row>
Row Filled(int seed)
{
    Row row{};
    // At most one branch runs for a column. A column whose member pointers are all null has no
    // field to fill and is passed over.
    for (const auto& column : Row::Columns())
    {
        if (column.i32 != nullptr)
        {
            // Seed 2 and ordinal 3 give -2003. The value differs by column and row, so mixed-up
            // columns show, and it is negative, so a lost sign shows too.
            row.*(column.i32) = -(seed * 1000 + column.ordinal);
        }
        else if (column.i64 != nullptr)
        {
            // The seed sits above the low 32 bits: seed 1 and ordinal 0 give 1099511627776. A
            // value cut to 32 bits anywhere on the way would no longer match.
            row.*(column.i64) = (std::int64_t{seed} << 40) + column.ordinal;
        }
        else if (column.str != nullptr)
        {
            // The last character takes three bytes in UTF-8, so a length counted in characters
            // instead of bytes would break the round trip.
            row.*(column.str) = std::string(column.name) + ":" + std::to_string(seed) + "\xE4\xB8\xAD";
        }
    }
    return row;
}

// Walks the column list, so a new column is compared without a change here. Fields that no column
// points to are not compared.
template <class Row>
void ExpectRowsEqual(const Row& a, const Row& b)
{
    for (const auto& column : Row::Columns())
    {
        if (column.i32 != nullptr)
        {
            EXPECT_EQ(a.*(column.i32), b.*(column.i32)) << column.name;
        }
        else if (column.i64 != nullptr)
        {
            EXPECT_EQ(a.*(column.i64), b.*(column.i64)) << column.name;
        }
        else if (column.str != nullptr)
        {
            EXPECT_EQ(a.*(column.str), b.*(column.str)) << column.name;
        }
    }
}

template <class Row>
void ExpectDefaults(const Row& row)
{
    ExpectRowsEqual(row, Row{});
}

class DesignCombineTest : public ::testing::Test
{
protected:
    // Both the table and the memory entries are static and would otherwise leak into the next
    // test.
    void TearDown() override
    {
        GlobalData::Table.Clear();
        engine::Resources::ClearMemoryEntries();
    }

    static void Load(const std::vector<std::uint8_t>& bytes) { GlobalData::LoadConfig(bytes); }

    // Captures the log for the whole test, so a test can check for a warning or for silence.
    testing_support::LogCapture m_log;
};

TEST_F(DesignCombineTest, WriterToReaderKeepsEveryColumn)
{
    DesignCombine tables;
    tables.AllConfig = {Filled<AllConfigDefine>(1), Filled<AllConfigDefine>(2)};
    tables.SkinShop = {Filled<SkinShopDefine>(3), Filled<SkinShopDefine>(4)};
    tables.Language = {Filled<LanguageDefine>(5), Filled<LanguageDefine>(6), Filled<LanguageDefine>(7)};
    Load(design_data_writer::WriteFile(tables));

    const DesignCombine& got = GlobalData::Table;
    ASSERT_EQ(got.AllConfig.size(), 2u);
    ASSERT_EQ(got.SkinShop.size(), 2u);
    ASSERT_EQ(got.Language.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        ExpectRowsEqual(got.AllConfig[i], tables.AllConfig[i]);
        ExpectRowsEqual(got.SkinShop[i], tables.SkinShop[i]);
    }
    for (std::size_t i = 0; i < 3; ++i)
    {
        ExpectRowsEqual(got.Language[i], tables.Language[i]);
    }
    // GetAllConfig returns a reference to the first row, not a copy.
    EXPECT_EQ(&got.GetAllConfig(), &got.AllConfig[0]);
    EXPECT_TRUE(m_log.Entries().empty());
}

TEST_F(DesignCombineTest, HeaderOnlyGivesEmptyTablesAndEmptyRowGivesDefaults)
{
    // This old row must be gone after the load: loading replaces the tables and does not append to
    // them.
    GlobalData::Table.SkinShop.push_back(Filled<SkinShopDefine>(1));
    Load(design_data_writer::WriteFile(std::vector<std::uint8_t>{}));
    EXPECT_TRUE(GlobalData::Table.AllConfig.empty());
    EXPECT_TRUE(GlobalData::Table.SkinShop.empty());
    EXPECT_TRUE(GlobalData::Table.Language.empty());
    EXPECT_THROW(GlobalData::Table.GetAllConfig(), mox::ArgumentOutOfRange);

    BodyWriter body;
    // A row without columns is still a row: it is added, and its fields keep their default values.
    body.Row(DesignCombine::AllConfigTag, RowWriter{}).Row(DesignCombine::LanguageTag, RowWriter{});
    Load(design_data_writer::WriteFile(body.Bytes()));
    ASSERT_EQ(GlobalData::Table.AllConfig.size(), 1u);
    ExpectDefaults(GlobalData::Table.AllConfig[0]);
    ASSERT_EQ(GlobalData::Table.Language.size(), 1u);
    ExpectDefaults(GlobalData::Table.Language[0]);
}

TEST_F(DesignCombineTest, NewLinesAreConvertedThroughLoadConfigOnly)
{
    BodyWriter body;
    body.Row(DesignCombine::LanguageTag, RowWriter{}.String(0, "id").String(1, "a\\nb").String(2, ""));
    const auto bytes = design_data_writer::WriteFile(body.Bytes());
    Load(bytes);
    ASSERT_EQ(GlobalData::Table.Language.size(), 1u);
    EXPECT_EQ(GlobalData::Table.Language[0].ENGLISH, "a\nb");
    EXPECT_EQ(GlobalData::Table.Language[0].KOREAN, "");

    // The same bytes through a bare reader keep the backslash and the n, which shows that
    // LoadConfig is what turns the conversion on.
    DataReader reader(bytes);
    // The header has to be read first, since it leaves the position at the body that Deserialize
    // expects.
    ASSERT_EQ(reader.ReadHeader(DesignCombine::GetBuildID()), kest::table::FileState::OK);
    DesignCombine plain;
    DesignCombine::Deserialize(plain, reader);
    EXPECT_EQ(plain.Language.at(0).ENGLISH, "a\\nb");
}

TEST_F(DesignCombineTest, StrayBytesEndTheBodyCleanly)
{
    // One to three bytes are too few for a tag, so the reader takes them as the end of the body
    // and keeps the row before them.
    for (std::size_t stray = 1; stray <= 3; ++stray)
    {
        BodyWriter body;
        body.Row(DesignCombine::SkinShopTag, RowWriter{}.Int32(0, 9));
        body.Raw(std::vector<std::uint8_t>(stray, 0xA0));
        Load(design_data_writer::WriteFile(body.Bytes()));
        ASSERT_EQ(GlobalData::Table.SkinShop.size(), 1u) << stray;
        EXPECT_EQ(GlobalData::Table.SkinShop[0].ID, 9);
    }
}

TEST_F(DesignCombineTest, ColumnsInAnyOrderLastWinsUnknownOnesAreSkipped)
{
    const std::vector<std::uint8_t> extraInt64 = {1, 2, 3, 4, 5, 6, 7, 8};
    // A nested record: its length 4 in little endian, then four bytes of content.
    const std::vector<std::uint8_t> extraRecord = {4, 0, 0, 0, 9, 9, 9, 9};
    BodyWriter body;
    // A tag carries the type code as well as the ordinal, so the reader can step over a column it
    // does not know: 8 bytes for the Int64, the stored length for the record. Column 1 comes
    // twice, and the later 6 replaces the 5.
    body.Row(DesignCombine::SkinShopTag, RowWriter{}
                                             .String(3, "head")
                                             .Int32(1, 5)
                                             .Raw(kest::table::MakeTag(kest::table::TypeCode::Int64, 9), extraInt64)
                                             .Int32(1, 6)
                                             .Raw(kest::table::MakeTag(kest::table::TypeCode::Struct, 4), extraRecord)
                                             .Int32(0, 2));
    // A table tag the client does not know, with its row, then a known row.
    body.Row(kest::table::MakeTag(kest::table::TypeCode::Struct, 7), RowWriter{}.Int32(0, 1));
    // This row is found only if the unknown table's row before it was skipped by exactly its
    // length.
    body.Row(DesignCombine::SkinShopTag, RowWriter{}.Int32(0, 3));
    Load(design_data_writer::WriteFile(body.Bytes()));
    ASSERT_EQ(GlobalData::Table.SkinShop.size(), 2u);
    EXPECT_EQ(GlobalData::Table.SkinShop[0].ID, 2);
    EXPECT_EQ(GlobalData::Table.SkinShop[0].Cost, 6);
    EXPECT_EQ(GlobalData::Table.SkinShop[0].HeadName, "head");
    EXPECT_EQ(GlobalData::Table.SkinShop[1].ID, 3);
}

TEST_F(DesignCombineTest, AnUnknownTypeCodeEndsTheRowAndThePositionMovesToItsBound)
{
    BodyWriter body;
    // The reader cannot tell how long a value of an unknown type code is, so it gives up the rest
    // of the row and moves to the row's bound. The ID read before it stays, and the next row loads
    // in full.
    body.Row(DesignCombine::SkinShopTag, RowWriter{}.Int32(0, 4).Raw(0x30001, std::vector<std::uint8_t>{1, 2, 3}));
    body.Row(DesignCombine::SkinShopTag, RowWriter{}.Int32(1, 8));
    Load(design_data_writer::WriteFile(body.Bytes()));
    ASSERT_EQ(GlobalData::Table.SkinShop.size(), 2u);
    EXPECT_EQ(GlobalData::Table.SkinShop[0].ID, 4);
    EXPECT_EQ(GlobalData::Table.SkinShop[1].Cost, 8);
}

TEST_F(DesignCombineTest, PrivateKeyIsReadButNotKept)
{
    BodyWriter body;
    // Column 48 comes after the key, so its value is right only if the key's bytes were consumed.
    body.Row(DesignCombine::AllConfigTag, RowWriter{}.String(42, "secret-key").String(48, "1.2.3"));
    Load(design_data_writer::WriteFile(body.Bytes()));
    EXPECT_EQ(GlobalData::Table.GetAllConfig().Version, "1.2.3");
    const auto& columns = AllConfigDefine::Columns();
    EXPECT_EQ(columns[42].name, "PrivateKey");
    // With no member pointer there is no field for the value to land in, so it is dropped once
    // read.
    EXPECT_EQ(columns[42].str, nullptr);
}

TEST_F(DesignCombineTest, EachBrokenFileGivesItsErrorAndLeavesTheTableAsItWas)
{
    struct Case
    {
        Broken kind;
        std::string text;
    };
    // The first three are refused at the header, and their text names the state. The other three
    // end in the reader's bound error.
    const Case cases[] = {
        {Broken::BadTag, "Config header invalid: InvalidTag"},
        {Broken::BadVersion, "Config header invalid: InvalidVersion"},
        {Broken::BadDigest, "Config header invalid: InvalidData"},
        {Broken::ShortRow, "Out of struct bound"},
        {Broken::NegativeLength, "Out of struct bound"},
        {Broken::UnknownTag, "Out of struct bound"},
    };
    for (const Case& c : cases)
    {
        GlobalData::Table.Clear();
        // The marker row must survive the failed load. LoadConfig therefore may not clear or fill
        // the live table before the whole file has been read.
        GlobalData::Table.SkinShop.push_back(Filled<SkinShopDefine>(1));
        try
        {
            Load(design_data_writer::WriteBroken(c.kind));
            // ADD_FAILURE does not leave the test, so the marker row and the remaining cases are
            // still checked.
            ADD_FAILURE() << c.text << ": no error";
        }
        catch (const mox::Error& e)
        {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
        ASSERT_EQ(GlobalData::Table.SkinShop.size(), 1u) << c.text;
        ExpectRowsEqual(GlobalData::Table.SkinShop[0], Filled<SkinShopDefine>(1));
    }
}

TEST_F(DesignCombineTest, ABuildIdMismatchWarnsAndLoads)
{
    BodyWriter body;
    body.Row(DesignCombine::SkinShopTag, RowWriter{}.Int32(0, 1));
    design_data_writer::HeaderFields header;
    // A build ID other than the client's is no error: the rows load, and a single warning names
    // both IDs.
    header.buildID = "00000000000000000000000000000000";
    Load(design_data_writer::WriteFile(body.Bytes(), header));
    EXPECT_EQ(GlobalData::Table.SkinShop.size(), 1u);
    const auto warnings = m_log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("00000000000000000000000000000000"), std::string::npos);
    EXPECT_NE(warnings[0].find("94728c1e972ac06fcdcd8df2bf49deac"), std::string::npos);
}

TEST_F(DesignCombineTest, LoadConfigReadsTheBuiltInAsset)
{
    // No asset has been added yet, so loading without bytes has to throw.
    EXPECT_THROW(GlobalData::LoadConfig(), mox::Error);
    BodyWriter body;
    body.Row(DesignCombine::AllConfigTag, RowWriter{}.String(48, "9.9"));
    const auto bytes = design_data_writer::WriteFile(body.Bytes());
    engine::Resources::AddMemoryEntry("Config.bytes", std::string(bytes.begin(), bytes.end()));
    GlobalData::LoadConfig();
    EXPECT_EQ(GlobalData::Table.GetAllConfig().Version, "9.9");
}

TEST_F(DesignCombineTest, HandlersAreCachedAndReadTheirRows)
{
    // Equal addresses mean that one stored handler is returned, not a new one for each call.
    EXPECT_EQ(&DesignCombine::SkinShopDefineDeserializeHandler(), &DesignCombine::SkinShopDefineDeserializeHandler());
    design_data_writer::ByteSink sink;
    const RowWriter row = RowWriter{}.Int32(0, 5).String(2, "b");
    // RowWriter yields only the columns, while ReadStruct expects their length in front, so the
    // length is written by hand.
    sink.Int32(static_cast<std::int32_t>(row.Columns().size()));
    sink.Raw(row.Columns());
    DataReader reader(sink.Bytes());
    const SkinShopDefine skin = reader.ReadStruct(DesignCombine::SkinShopDefineDeserializeHandler());
    EXPECT_EQ(skin.ID, 5);
    EXPECT_EQ(skin.BodyName, "b");
}

} // namespace
