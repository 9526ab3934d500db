#include <gtest/gtest.h>

#include "platform/uikit/Component.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

TEST(uikit_Gear, AnElementWithADisplayGearShowsOnlyOnItsPages)
{
    testing_support::LogCapture logs;
    auto& registry = uikit::PackageRegistry::Instance();
    registry.RemoveAllPackages();
    ASSERT_NE(registry.AddPackageFromBytes("UI/G", R"({"name":"G","components":[{"name":"Form","children":[
        {"kind":"graph","name":"OnB","gears":{"display":{"controller":"c","pages":["b","c"]}}},
        {"kind":"graph","name":"Lost","visible":false,"gears":{"display":{"controller":"none","pages":["a"]}}},
        {"kind":"graph","name":"Plain"}],
        "controllers":[{"name":"c","pages":["a","b","c"]}]}]})"),
              nullptr);
    const std::unique_ptr<uikit::Element> made = registry.CreateObject("G", "Form");
    uikit::Component& form = *made->asCom();
    uikit::StateController& pages = *form.GetController("c");
    EXPECT_FALSE(form.GetChild("OnB")->visible());
    for (const auto& [page, shown] : std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {0, false}})
    {
        pages.SetSelectedIndex(page);
        EXPECT_EQ(form.GetChild("OnB")->visible(), shown) << page;
        EXPECT_TRUE(form.GetChild("Plain")->visible());
        EXPECT_FALSE(form.GetChild("Lost")->visible());
    }
    EXPECT_TRUE(logs.Contains("\"Lost\" gears to no controller \"none\""));
    EXPECT_EQ(registry.AddPackageFromBytes("UI/H", R"({"name":"H","components":[{"name":"F","children":[
        {"kind":"graph","name":"X","gears":{"display":{"pages":["a"]}}}]}]})"),
              nullptr);
    registry.RemoveAllPackages();
}

} // namespace
