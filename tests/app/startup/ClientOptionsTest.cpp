/*
 * Feeds the command-line parser literal argument lists and checks the values left when no flag is
 * given, the values stored for well-formed flags, and the refusal of malformed ones. The tests
 * share no state, only the small Parse wrapper. The refusal test calls the parser directly,
 * because it also needs the error text that the wrapper drops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launcher/ClientOptions.hpp"

namespace
{

using client::ClientOptions;

// The views point at string literals, so they stay valid for the whole call. A refused list comes
// back as an empty optional.
std::optional<ClientOptions> Parse(std::vector<std::string_view> arguments)
{
    std::string error;
    return ClientOptions::Parse(arguments, error);
}

TEST(ClientOptionsTest, DefaultsAndEveryFlag)
{
    const auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->frames, 600u);
    EXPECT_FALSE(defaults->realtime);
    EXPECT_EQ(defaults->screenWidth, 1920);
    EXPECT_EQ(defaults->screenHeight, 1080);

    const auto all =
        Parse({"--data", "/d", "--persistent", "/p", "--settings", "/p/settings.json", "--frames", "0", "--realtime",
               "--screen", "2400x1080", "--keys", "120:G,300:G", "--module-digests", "/m", "--dump-ui", "/u"});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->data, "/d");
    EXPECT_EQ(all->persistent, "/p");
    EXPECT_EQ(all->settings, "/p/settings.json");
    // Zero is a valid frame count, and it differs from the default of 600, so this shows that the
    // flag was read.
    EXPECT_EQ(all->frames, 0u);
    EXPECT_TRUE(all->realtime);
    EXPECT_EQ(all->screenWidth, 2400);
    EXPECT_EQ(all->moduleDigests, "/m");
    EXPECT_EQ(all->dumpUi, "/u");
    // The list splits at the comma and each part at the colon, so index 1 holds 300 and the same
    // key as index 0.
    ASSERT_EQ(all->keys.size(), 2u);
    EXPECT_EQ(all->keys[1].first, 300u);
    EXPECT_EQ(all->keys[1].second, engine::KeyCode::G);
}

TEST(ClientOptionsTest, TestingOptions)
{
    const auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->hashLog.empty());
    EXPECT_TRUE(defaults->record.empty());
    EXPECT_EQ(defaults->timeScale, 1.0);

    // The time scale needs --realtime beside it; alone it is refused, as the bad rows below show.
    const auto all = Parse({"--realtime", "--hash-log", "/h.jsonl", "--record", "/r.snkr", "--time-scale", "2.5"});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->hashLog, "/h.jsonl");
    EXPECT_EQ(all->record, "/r.snkr");
    EXPECT_EQ(all->timeScale, 2.5);
}

TEST(ClientOptionsTest, BadFlagsAreRefused)
{
    // The rows cover values of the wrong form or out of range, missing and empty values, and an
    // unknown flag. Letter case counts in key names: 5:g is refused, while 120:G is taken above.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--frames", "x"},
        {"--frames", "-1"},
        {"--frames"},
        {"--screen", "0x10"},
        {"--screen", "1920"},
        {"--screen", "9x"},
        {"--keys", "G"},
        {"--keys", "0:G"},
        {"--keys", "5:g"},
        {"--keys", "5:GG,"},
        {"--data", ""},
        {"--bogus"},
        {"--hash-log", ""},
        {"--record"},
        // The scale is of the wall clock, within its bounds.
        {"--time-scale", "2"},
        {"--realtime", "--time-scale", "0"},
        {"--realtime", "--time-scale", "nan"},
        {"--realtime", "--time-scale", "101"},
        {"--realtime", "--time-scale", "-1"},
        {"--realtime", "--time-scale", "x"},
    };
    for (const auto& arguments : bad)
    {
        // A fresh string for each row, so that a message left by an earlier row cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(ClientOptions::Parse(arguments, error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
