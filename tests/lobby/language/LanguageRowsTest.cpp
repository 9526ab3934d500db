/*
 * Checks that the language keys named in the code and in the designed UI package have rows with
 * usable text in seven columns. ClientKeys merges the code's key list with the "data" strings of
 * the package JSON, ClientRows loads the table, and CheckRows compares the two and returns the
 * faults as lines of text. Because the faults come back as values, the later tests can plant a
 * fault in a copy and compare the exact line.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lobby/language/LanguageKeys.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

constexpr const char* kColumns[] = {"ENGLISH", "KOREAN", "JAPANESE", "THAI", "VIETNAMESE", "MALAY", "ZH_HANT"};

// The language keys the designed components carry: the "data" of every element of the package.
void CollectDesignKeys(const nlohmann::json& node, std::set<std::string>& keys)
{
    if (node.is_object())
    {
        // A "data" that is no string, such as the 7 in the last test, is passed over, but the
        // element's children are still walked.
        if (const auto data = node.find("data"); data != node.end() && data->is_string())
        {
            keys.insert(data->get<std::string>());
        }
        // Walks each member, not just "children", so the nesting depth and the name of the holding
        // member make no difference. A plain value ends the recursion.
        for (const auto& [name, child] : node.items())
        {
            CollectDesignKeys(child, keys);
        }
    }
    else if (node.is_array())
    {
        for (const auto& child : node)
        {
            CollectDesignKeys(child, keys);
        }
    }
}

// One line per fault, naming the key: no row, a column missing or empty, a text that is no "{0}"/"{1}" format.
std::vector<std::string> CheckRows(const nlohmann::json& rows, const std::set<std::string>& keys)
{
    std::vector<std::string> faults;
    // The set is sorted, so faults come out in key order whatever the order of the rows.
    for (const std::string& key : keys)
    {
        const nlohmann::json* found = nullptr;
        for (const auto& row : rows)
        {
            if (row.value("ID", std::string()) == key)
            {
                found = &row;
                break;
            }
        }
        if (found == nullptr)
        {
            faults.push_back(fmt::format("{0}: no row", key));
            // A missing row gives one fault, not one for each column.
            continue;
        }
        for (const char* column : kColumns)
        {
            const auto text = found->find(column);
            // The order matters: the iterator must be known to be valid before it is read, and the
            // value a string before get().
            if (text == found->end() || !text->is_string() || text->get<std::string>().empty())
            {
                faults.push_back(fmt::format("{0}: empty column {1}", key, column));
                continue;
            }
            try
            {
                // Two arguments are on offer, so "{0}" and "{1}" format while "{2}" or an unclosed
                // "{" throws. Text without placeholders passes, since fmt ignores unused
                // arguments.
                static_cast<void>(fmt::format(fmt::runtime(text->get<std::string>()), "a", "b"));
            }
            catch (const fmt::format_error& error)
            {
                faults.push_back(fmt::format("{0}: column {1} is no format: {2}", key, column, error.what()));
            }
        }
    }
    return faults;
}

std::set<std::string> ClientKeys()
{
    std::set<std::string> keys(client::language_keys::AllKeys.begin(), client::language_keys::AllKeys.end());
    CollectDesignKeys(nlohmann::json::parse(testing_support::ReadSourceFile("data/ui/Main.json")), keys);
    return keys;
}

nlohmann::json ClientRows()
{
    // at() throws when "Language" is missing, which fails the test instead of checking an empty
    // table.
    return nlohmann::json::parse(testing_support::ReadSourceFile("data/config/Client.json")).at("Language");
}

std::string Joined(const std::vector<std::string>& lines)
{
    return fmt::format("{}", fmt::join(lines, "\n"));
}

TEST(LanguageRowsTest, EveryKeyOfTheCodeAndTheDesignsHasAFullRow)
{
    const std::vector<std::string> faults = CheckRows(ClientRows(), ClientKeys());
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(LanguageRowsTest, APlantedKeyWithoutARowFailsNamed)
{
    std::set<std::string> keys = ClientKeys();
    keys.insert("PLANTED_KEY_WITHOUT_ROW");
    EXPECT_EQ(CheckRows(ClientRows(), keys), std::vector<std::string>{"PLANTED_KEY_WITHOUT_ROW: no row"});
}

TEST(LanguageRowsTest, AnEmptyColumnOrABadFormatFailsNamed)
{
    nlohmann::json rows = ClientRows();
    for (auto& row : rows)
    {
        if (row.at("ID") == client::language_keys::HISTORY_FAILED)
        {
            row["THAI"] = "";
        }
        if (row.at("ID") == client::language_keys::GAME_TIME_INVALID)
        {
            row["MALAY"] = "{0} to {";
        }
    }
    const std::vector<std::string> faults = CheckRows(rows, ClientKeys());
    ASSERT_EQ(faults.size(), 2U) << Joined(faults);
    // Only the start is compared, because the rest is the fmt library's own message.
    EXPECT_EQ(faults[0].rfind("GAME_TIME_INVALID: column MALAY is no format", 0), 0U) << faults[0];
    EXPECT_EQ(faults[1], "HISTORY_FAILED: empty column THAI");
}

TEST(LanguageRowsTest, TheDesignKeysAreTheDataOfEveryElementAtAnyDepth)
{
    std::set<std::string> keys;
    CollectDesignKeys(nlohmann::json::parse(R"({"components": [{"name": "A", "data": "TOP", "children": [
        {"kind": "button", "name": "B", "data": "DEEP", "children": [{"kind": "text", "name": "title"}]},
        {"kind": "list", "name": "L", "data": 7}]}]})"),
                      keys);
    EXPECT_EQ(keys, (std::set<std::string>{"DEEP", "TOP"}));
}

} // namespace
