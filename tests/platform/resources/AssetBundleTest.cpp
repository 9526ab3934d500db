/*
 * Builds asset containers in memory and checks how a bundle reads them: good bytes give names and
 * typed assets, damaged ones give null and one logged error. The damaged cases mostly change a
 * single byte of one good container, so they depend on its exact layout. The last test drives the
 * same loading through a request that works in its update call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/AssetBundle.hpp"
#include "tests/support/BundleWriter.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::AssetBundle;
using engine::BundleEntryKind;

// One entry of each kind used here. The readme entry must stay first, because the byte positions
// in the damaged cases are counted from its name and data.
std::vector<std::uint8_t> Container()
{
    // The length is passed with the string because the data begins with a NUL, at which a plain
    // literal would end.
    return bundle_writer::WriteContainer({{"readme", BundleEntryKind::TextAsset, "hello"},
                                          {"App", BundleEntryKind::ObjectTemplate, "{}"},
                                          {"Arena", BundleEntryKind::Scene, ""},
                                          {"UI/Main", BundleEntryKind::UiPackage, std::string("\0\1", 2)}});
}

TEST(AssetBundleTest, ListsNamesAndGivesTypedAssets)
{
    std::vector<std::uint8_t> bytes = Container();
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF}); // trailing bytes are ignored
    const auto bundle = AssetBundle::LoadFromMemory(bytes);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"readme", "App", "Arena", "UI/Main"}));
    // Only entries of the scene kind are listed as scenes, though all four appear among the names.
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Arena"});
    ASSERT_NE(bundle->LoadAsset<engine::TextAsset>("readme"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("readme")->text(), "hello");
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("App"), nullptr); // another kind
    EXPECT_NE(bundle->LoadAsset<engine::ObjectTemplate>("App"), nullptr);
    EXPECT_NE(bundle->LoadAsset<engine::SceneAsset>("Arena"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<engine::UiPackageAsset>("UI/Main")->bytes(), std::string("\0\1", 2));
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
}

TEST(AssetBundleTest, BadBytesGiveNoBundleAndOneErrorLine)
{
    const std::vector<std::uint8_t> good = Container();
    // Copies the good container and changes one byte, so a case fails for that byte alone. The
    // position must lie inside the container.
    auto with = [&](std::size_t at, std::uint8_t value)
    {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Header: "MXAB", version, count (u32); first entry: name length (u16) at 9, name "readme" at 11, kind at 17,
    // data length at 18.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"bad magic", with(0, 'X')},
        {"version", with(4, 2)},
        {"too many entries", with(8, 0x10)},
        {"count beyond the entries", with(5, 5)},
        {"name length 0",
         [&]
         {
             auto b = with(9, 0);
             return b;
         }()},
        {"unknown kind", with(17, 9)},
        {"kind 0", with(17, 0)},
        {"data longer than the rest", with(21, 0x7F)},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 6)},
        {"cut in an entry", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"repeated name",
         bundle_writer::WriteContainer({{"a", BundleEntryKind::TextAsset, ""}, {"a", BundleEntryKind::TextAsset, ""}})},
        {"NUL in a name", bundle_writer::WriteContainer({{std::string("a\0b", 3), BundleEntryKind::TextAsset, ""}})},
    };
    for (const auto& [name, bytes] : cases)
    {
        // A new capture for each case starts the error count at zero.
        const testing_support::LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), nullptr) << name;
        EXPECT_EQ(log.Errors().size(), 1u) << name;
    }
}

TEST(AssetBundleTest, CreateRequestLoadsInItsFirstUpdate)
{
    engine::AssetBundleCreateRequest request(Container());
    int completed = 0;
    request.completed = [&](engine::AssetBundleCreateRequest&) { ++completed; };
    EXPECT_FALSE(request.isDone());
    request.Update();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(completed, 1);
    ASSERT_NE(request.assetBundle(), nullptr);
    // A finished request may be updated again; it must not report its completion twice.
    request.Update();
    EXPECT_EQ(completed, 1);
}

} // namespace
