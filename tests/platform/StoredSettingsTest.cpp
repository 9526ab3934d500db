/*
 * Tests a small key-value store that keeps its values in memory and writes them to a JSON file on
 * Save. Giving the store a folder or a file loads what is there at once, so most tests save with
 * one instance and read back with a second one. The rest place damaged, oversized or odd files in
 * a temporary folder first, then check which values survive, what is logged and which files
 * remain. The last part covers ReadSetting, which passes a stored text to a caller's parser.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/StoredSettings.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

namespace fs = std::filesystem;
using engine::StoredSettings;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to compare them with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The log capture is in place before a test makes its store, so errors raised while loading are
// seen too.
class StoredSettingsTest : public testing::Test
{
protected:
    testing_support::LogCapture log;
    testing_support::TempFolder folder{"stored-settings"};
};

TEST_F(StoredSettingsTest, LanguageSurvivesANewInstance)
{
    {
        StoredSettings settings(folder.Path());
        EXPECT_FALSE(settings.HasKey("Language"));
        settings.SetString("Language", "korean");
        EXPECT_TRUE(settings.Save());
    }
    // The first instance is gone by now, so the value can come only from the file. This one gets
    // its folder through the setter, which must load just as the constructor does.
    StoredSettings again;
    again.SetPersistentFolder(folder.Path());
    EXPECT_TRUE(again.HasKey("Language"));
    EXPECT_EQ(again.GetString("Language"), "korean");
    EXPECT_TRUE(log.Errors().empty());
}

// What each getter returns for one stored value: in memory and after a reload alike.
struct TypeCase
{
    // The getters are called with the defaults "def", -1, -1 and -1.0F, so an expected field
    // holding one of these means that the stored value was refused for that type.
    const char* name;
    std::function<void(StoredSettings&)> set;
    std::string asString;
    std::int32_t asInt;
    std::int64_t asInt64;
    float asFloat;
};

class StoredValueTypes : public testing::TestWithParam<TypeCase>
{
};

TEST_P(StoredValueTypes, WrongTypeGivesTheDefault)
{
    const TypeCase& c = GetParam();
    testing_support::TempFolder folder("stored-types");
    StoredSettings settings(folder.Path());
    c.set(settings);
    ASSERT_TRUE(settings.Save());
    StoredSettings reloaded(folder.Path());
    // The same expectations run on the store that was written to and on one loaded from its file,
    // so a type that changes on its way through JSON shows up as a difference.
    for (const StoredSettings* s : {&settings, &reloaded})
    {
        SCOPED_TRACE(s == &settings ? "in memory" : "reloaded");
        EXPECT_TRUE(s->HasKey("k"));
        EXPECT_EQ(s->GetString("k", "def"), c.asString);
        EXPECT_EQ(s->GetInt("k", -1), c.asInt);
        EXPECT_EQ(s->GetInt64("k", -1), c.asInt64);
        EXPECT_EQ(s->GetFloat("k", -1.0F), c.asFloat);
    }
}

// Whole numbers also read as float, but a float does not read as a whole number and a text is not
// parsed into one: "12" gives -1. 1 << 40 is too large for 32 bits, so GetInt gives the default
// while GetInt64 returns it. As a power of two it is exact as a float. 0.1F has no exact decimal
// short form, so it checks that the file keeps enough digits to restore the same float.
INSTANTIATE_TEST_SUITE_P(
    StoredSettings, StoredValueTypes,
    testing::Values(TypeCase{"Int", [](StoredSettings& s) { s.SetInt("k", 7); }, "def", 7, 7, 7.0F},
                    TypeCase{"NegativeInt", [](StoredSettings& s) { s.SetInt("k", INT32_MIN); }, "def", INT32_MIN,
                             INT32_MIN, -2147483648.0F},
                    TypeCase{"Int64BeyondInt", [](StoredSettings& s) { s.SetInt64("k", std::int64_t{1} << 40); }, "def",
                             -1, std::int64_t{1} << 40, 1099511627776.0F},
                    TypeCase{"Float", [](StoredSettings& s) { s.SetFloat("k", 1.25F); }, "def", -1, -1, 1.25F},
                    TypeCase{"FloatWithManyDigits", [](StoredSettings& s) { s.SetFloat("k", 0.1F); }, "def", -1, -1,
                             0.1F},
                    TypeCase{"String", [](StoredSettings& s) { s.SetString("k", "12"); }, "12", -1, -1, -1.0F},
                    TypeCase{"EmptyString", [](StoredSettings& s) { s.SetString("k", ""); }, "", -1, -1, -1.0F}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(StoredSettingsTest, ValuesInTheFileThatNoGetterCanReadGiveDefaults)
{
    folder.WriteFile("settings.json", R"({"text": "a", "list": [1, 2], "flag": true, "none": null,
        "big": 1e300, "huge": 18446744073709551615, "neg": -3, "nested": {"a": 1}})");
    StoredSettings settings(folder.Path());

    EXPECT_TRUE(log.Errors().empty());
    // Eight keys are in the file and four are kept. The array, the boolean and the object are
    // among those dropped, and dropping them is not logged as an error.
    EXPECT_EQ(settings.Count(), 4U);
    EXPECT_FALSE(settings.HasKey("list"));
    EXPECT_FALSE(settings.HasKey("flag"));
    EXPECT_FALSE(settings.HasKey("nested"));
    EXPECT_EQ(settings.GetInt("text", 5), 5);
    // 1e300 is beyond the range of a float and 18446744073709551615 is beyond a signed 64-bit
    // integer, so both give the default instead of a clamped or wrapped number.
    EXPECT_EQ(settings.GetFloat("big", 2.0F), 2.0F);
    EXPECT_EQ(settings.GetInt64("huge", 9), 9);
    EXPECT_EQ(settings.GetInt("neg"), -3);
    EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
}

TEST_F(StoredSettingsTest, DeleteKeyAndDeleteAll)
{
    StoredSettings settings(folder.Path());
    settings.SetInt("a", 1);
    settings.SetInt("b", 2);
    settings.DeleteKey("a");
    // Deleting a key that is not there must do nothing.
    settings.DeleteKey("absent");
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_TRUE(settings.HasKey("b"));
    // This save puts "b" in the file, so the final check proves that saving after DeleteAll
    // empties the file as well as the memory.
    settings.Save();
    settings.DeleteAll();
    EXPECT_EQ(settings.Count(), 0U);
    settings.Save();
    EXPECT_EQ(StoredSettings(folder.Path()).Count(), 0U);
}

TEST_F(StoredSettingsTest, SaveReplacesTheFileThroughATempFileThatDoesNotStay)
{
    // A temporary file left by an interrupted save must neither block the next save nor remain
    // beside the result.
    folder.WriteFile("settings.json.tmp", "left over from a crash");
    StoredSettings settings(folder.Path());
    settings.SetString("Language", "korean");
    ASSERT_TRUE(settings.Save());
    // The second save has an existing settings.json to replace, which the first one had not.
    settings.SetString("Language", "english");
    ASSERT_TRUE(settings.Save());

    EXPECT_THAT(FilesIn(folder.Path()), ElementsAre("settings.json"));
    EXPECT_EQ(StoredSettings(folder.Path()).GetString("Language"), "english");
}

TEST_F(StoredSettingsTest, InvalidUtf8InAStoredStringIsReplacedNotFatal)
{
    StoredSettings settings(folder.Path());
    // The byte 0xFF can never occur in UTF-8. Saving succeeds and the reloaded text holds U+FFFD
    // in its place, which is the three bytes EF BF BD.
    settings.SetString("name", "a\xff");
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(StoredSettings(folder.Path()).GetString("name"), "a\xef\xbf\xbd");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StoredSettingsTest, AFileOfAnotherNameIsReadSavedAndSetAsideUnderItsOwnName)
{
    folder.WriteFile("player.json", R"({"Language": "thai"})");
    StoredSettings settings;
    settings.SetFile(folder / "player.json");
    EXPECT_EQ(settings.FilePath(), folder / "player.json");
    EXPECT_EQ(settings.GetString("Language"), "thai");
    settings.SetString("Language", "malay");
    ASSERT_TRUE(settings.Save());
    EXPECT_THAT(FilesIn(folder.Path()), ElementsAre("player.json"));

    folder.WriteFile("player.json", "not json");
    // Setting the same path again reads the file anew. The bad content drops the values held
    // before, and the file is set aside under a name built from player.json, not from
    // settings.json.
    settings.SetFile(folder / "player.json");
    EXPECT_EQ(settings.Count(), 0U);
    EXPECT_THAT(FilesIn(folder.Path()), ElementsAre("player.json.corrupt-1"));

    // A folder set afterwards goes back to the usual name.
    settings.SetPersistentFolder(folder.Path());
    EXPECT_EQ(settings.FilePath(), folder / "settings.json");
}

TEST_F(StoredSettingsTest, SaveCreatesAMissingFolder)
{
    // Neither "a" nor "b" exists yet, so Save has to create both levels.
    const fs::path nested = folder / "a" / "b";
    StoredSettings settings(nested);
    settings.SetInt("n", 3);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(StoredSettings(nested).GetInt("n"), 3);
}

TEST_F(StoredSettingsTest, WithoutAFolderNothingIsWritten)
{
    StoredSettings settings;
    settings.SetInt("n", 3);
    EXPECT_EQ(settings.GetInt("n"), 3);
    // With no path the store works in memory alone. Save reports false, but this is not an error
    // and nothing is logged.
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(settings.FilePath().empty());
    EXPECT_TRUE(log.Errors().empty());
}

// The bytes are the whole content of the file, and the reason is a part of the one error line that
// loading it must log. The name ends up in the test's name.
struct BadFileCase
{
    const char* name;
    std::string bytes;
    const char* reason;
};

class BadSettingsFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadSettingsFile, IsMovedAsideKeptAndTheStoreStartsEmpty)
{
    const BadFileCase& c = GetParam();
    testing_support::LogCapture log;
    testing_support::TempFolder folder("bad-settings");
    // The first free number is used, so with corrupt-1 taken the new file goes to corrupt-2 and
    // the older one keeps its content.
    folder.WriteFile("settings.json.corrupt-1", "an earlier bad file");
    folder.WriteFile("settings.json", c.bytes);

    StoredSettings settings(folder.Path());

    ASSERT_EQ(log.Errors().size(), 1U);
    EXPECT_THAT(log.Errors()[0], HasSubstr(c.reason));
    EXPECT_THAT(log.Errors()[0], HasSubstr("settings.json.corrupt-2"));
    EXPECT_EQ(settings.Count(), 0U);
    // Once the bad file has been moved aside, the store is free to save under the usual name
    // again.
    settings.SetString("Language", "korean");
    ASSERT_TRUE(settings.Save());

    EXPECT_EQ(folder.ReadFile("settings.json.corrupt-1"), "an earlier bad file");
    EXPECT_EQ(folder.ReadFile("settings.json.corrupt-2"), c.bytes);
    EXPECT_EQ(StoredSettings(folder.Path()).GetString("Language"), "korean");
    // Still one error: neither the save nor the reload added another.
    EXPECT_EQ(log.Errors().size(), 1U);
}

// The garbage case passes its length of 4 because it starts with a zero byte, where a plain
// literal would end. 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot finish. The array is
// valid JSON but has the wrong kind of root. The oversized case is well formed and exceeds the
// limit by the 9 bytes around its text, so its size alone gets it refused.
INSTANTIATE_TEST_SUITE_P(
    StoredSettings, BadSettingsFile,
    testing::Values(BadFileCase{"Truncated", R"({"Language": "kor)", "not valid JSON"},
                    BadFileCase{"Empty", "", "not valid JSON"},
                    BadFileCase{"Garbage", std::string("\x00\xff\xfe{", 4), "not valid JSON"},
                    BadFileCase{"InvalidUtf8InAString", "{\"Language\": \"\xc3\x28\"}", "not valid JSON"},
                    BadFileCase{"TrailingBytes", R"({"a": 1} x)", "not valid JSON"},
                    BadFileCase{"AnArray", R"(["Language", "korean"])", "does not hold a JSON object"},
                    BadFileCase{"Oversized", "{\"a\": \"" + std::string(StoredSettings::MaxFileBytes, 'x') + "\"}",
                                "larger than 1048576 bytes"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(StoredSettingsTest, FileOfExactlyTheLimitLoads)
{
    const std::string head = R"({"a": ")";
    const std::string tail = R"("})";
    // The text is shortened by the 7 bytes of the head and the 2 of the tail, so the file is
    // exactly MaxFileBytes long. The limit itself is still allowed.
    folder.WriteFile("settings.json",
                     head + std::string(StoredSettings::MaxFileBytes - head.size() - tail.size(), 'x') + tail);
    StoredSettings settings(folder.Path());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(settings.GetString("a").size(), StoredSettings::MaxFileBytes - head.size() - tail.size());
}

TEST_F(StoredSettingsTest, DeeplyNestedFileLoadsWithoutCrashing)
{
    // Deep enough to exhaust the stack of a parser or destructor that recurses once per level. The
    // file is about 400,000 bytes, below the size limit, so it really gets parsed. The array is
    // then dropped like any other, and "n" is still read.
    const std::size_t depth = 200'000;
    folder.WriteFile("settings.json", R"({"n": 1, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
    StoredSettings settings(folder.Path());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(settings.GetInt("n"), 1);
    EXPECT_FALSE(settings.HasKey("deep"));
}

TEST_F(StoredSettingsTest, StoreTooBigForTheFileIsNotSaved)
{
    StoredSettings settings(folder.Path());
    settings.SetString("small", "kept");
    ASSERT_TRUE(settings.Save());
    // The text alone fills the limit, so the JSON around it takes the file over. Such a file would
    // be refused on the next load, so Save fails and leaves the earlier file as it was.
    settings.SetString("big", std::string(StoredSettings::MaxFileBytes, 'x'));

    EXPECT_FALSE(settings.Save());

    ASSERT_EQ(log.Errors().size(), 1U);
    EXPECT_THAT(log.Errors()[0], HasSubstr("not saved"));
    StoredSettings reloaded(folder.Path());
    EXPECT_EQ(reloaded.GetString("small"), "kept");
    EXPECT_FALSE(reloaded.HasKey("big"));
}

TEST_F(StoredSettingsTest, BadFileThatCannotBeMovedAsideIsNeverSavedOver)
{
    // Takes the names corrupt-1 to corrupt-1000, after which the store gives up looking for a free
    // one.
    for (int n = 1; n <= 1000; ++n)
    {
        folder.WriteFile("settings.json.corrupt-" + std::to_string(n), "");
    }
    folder.WriteFile("settings.json", "{broken");

    StoredSettings settings(folder.Path());
    settings.SetInt("n", 1);

    ASSERT_EQ(log.Errors().size(), 1U);
    EXPECT_THAT(log.Errors()[0], HasSubstr("could not be moved aside"));
    // The bad file is still in place and is the only copy of its data, so Save refuses to replace
    // it and logs a second error. Values set in the meantime stay in memory.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(log.Errors().size(), 2U);
    EXPECT_EQ(folder.ReadFile("settings.json"), "{broken");
}

} // namespace

namespace
{

// A start-up setting: a positive whole number in its text.
std::optional<int> Positive(std::string_view text, std::string& why)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All of the text must be used up: "12" ends at the end of the text and gives 12, while
    // "-7secret" stops after -7 and is refused. A number too large for an int comes back in ec,
    // and zero is refused by the last test. The reason does not quote the text, so it cannot leak
    // the value into an error.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value <= 0)
    {
        why = "not a positive number";
        return std::nullopt;
    }
    return value;
}

TEST(StoredSettingsReadTest, AStartUpSettingIsAbsentParsedOrRefusedNamingItsKeyButNotItsValue)
{
    struct Case
    {
        std::function<void(StoredSettings&)> store;
        std::optional<int> value;
        const char* error; // "" when it reads
    };
    // An absent key gives no value and no error, which keeps it apart from a malformed one. A
    // stored integer 12 is refused before it is parsed, since ReadSetting takes texts alone.
    const Case cases[] = {
        {[](StoredSettings&) {}, std::nullopt, ""},
        {[](StoredSettings& s) { s.SetString("Depth", "12"); }, 12, ""},
        {[](StoredSettings& s) { s.SetString("Depth", "-7secret"); }, std::nullopt,
         "the stored setting \"Depth\" is malformed: not a positive number"},
        {[](StoredSettings& s) { s.SetInt("Depth", 12); }, std::nullopt,
         "the stored setting \"Depth\" is malformed: not a text"},
    };
    for (const Case& c : cases)
    {
        StoredSettings settings;
        c.store(settings);
        if (*c.error == '\0')
        {
            EXPECT_EQ(settings.ReadSetting("Depth", &Positive), c.value);
            continue;
        }
        try
        {
            (void)settings.ReadSetting("Depth", &Positive);
            // Reached only when ReadSetting returned although it had to throw.
            ADD_FAILURE() << c.error;
        }
        catch (const engine::MalformedSetting& error)
        {
            // Comparing the whole message also proves that the stored text is not in it.
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

} // namespace
