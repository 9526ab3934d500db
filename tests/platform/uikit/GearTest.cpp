/*
 * Loads small packages from inline JSON and checks the behaviour they describe. In the first test
 * a page controller shows and hides an element through its display gear; in the second,
 * transitions move, turn and fade elements while a fake clock steps the frames. Both tests also
 * feed in a malformed package, which must be refused with a null result. The registry and the root
 * are shared by the process, so packages are removed before and after.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"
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
    // The controller starts on page "a", which is not among the gear's pages, so the element is
    // hidden from its creation on, before any page is selected.
    EXPECT_FALSE(form.GetChild("OnB")->visible());
    for (const auto& [page, shown] : std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {0, false}})
    {
        pages.SetSelectedIndex(page);
        EXPECT_EQ(form.GetChild("OnB")->visible(), shown) << page;
        EXPECT_TRUE(form.GetChild("Plain")->visible());
        // Its gear names a controller that does not exist, so the gear has no effect and the
        // element's own visible flag of false stands, even on page "a".
        EXPECT_FALSE(form.GetChild("Lost")->visible());
    }
    EXPECT_TRUE(logs.Contains("\"Lost\" gears to no controller \"none\""));
    // A display gear without a controller name makes the whole package fail to load.
    EXPECT_EQ(registry.AddPackageFromBytes("UI/H", R"({"name":"H","components":[{"name":"F","children":[
        {"kind":"graph","name":"X","gears":{"display":{"pages":["a"]}}}]}]})"),
              nullptr);
    registry.RemoveAllPackages();
}

} // namespace

namespace
{

TEST(uikit_Transition, KeyframesRunHeadlessOnTheFrameTime)
{
    auto& registry = uikit::PackageRegistry::Instance();
    auto& root = uikit::Root::Instance();
    root.ResetForTests();
    registry.RemoveAllPackages();
    ASSERT_NE(registry.AddPackageFromBytes("UI/T", R"({"name":"T","components":[{"name":"Form","children":[
        {"kind":"graph","name":"Wheel"}],
        "transitions":[{"name":"t0","items":[
            {"target":"Wheel","rotation":{"from":[0],"to":[360]},"time":0,"duration":2},
            {"target":"Wheel","alpha":{"from":[1],"to":[0]},"time":1,"duration":1,"ease":"quadIn"}]},
          {"name":"spin","times":-1,"items":[{"xy":{"from":[0,0],"to":[100,50]},"duration":1}]},
          "enter"]}]})"),
              nullptr);
    uikit::Component& form = *root.AddChild(registry.CreateObject("T", "Form"))->asCom();
    uikit::Element& wheel = *form.GetChild("Wheel");
    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    engine::SceneManager scenes;
    engine::EngineRuntime runtime(driver, scenes);
    uikit::Stage::Instance().gameObject();
    driver.Step(16);
    form.GetTransition("t0")->Play();
    form.GetTransition("spin")->Play();
    // Ten steps of 100 ms make 1 s. The rotation runs from 0 to 360 over 2 s, so it stands at 180.
    for (int i = 0; i < 10; ++i)
    {
        driver.Step(100);
    }
    EXPECT_FLOAT_EQ(wheel.rotation(), 180) << "half its length, half its rotation";
    EXPECT_FLOAT_EQ(wheel.alpha(), 1) << "the alpha item starts at 1 s";
    for (int i = 0; i < 5; ++i)
    {
        driver.Step(100);
    }
    EXPECT_FLOAT_EQ(wheel.alpha(), 0.75F) << "quadIn at half: 1 - 0.25";
    // A times value of -1 loops without end. At 1.5 s the one-second move is 0.5 into its second
    // round, so x is 100 * 0.5 = 50.
    EXPECT_NEAR(form.x(), 50, 1e-3) << "the looping one is half through its second round";
    // This reaches 2.5 s, past the end of t0 at 1 + 1 = 2 s, so its elements must rest on their
    // final values.
    for (int i = 0; i < 10; ++i)
    {
        driver.Step(100);
    }
    EXPECT_FALSE(form.GetTransition("t0")->playing());
    EXPECT_FLOAT_EQ(wheel.rotation(), 360);
    EXPECT_FLOAT_EQ(wheel.alpha(), 0);
    EXPECT_TRUE(form.GetTransition("spin")->playing());
    // A bare string in the transitions list gives a transition with that name and no items.
    EXPECT_EQ(form.GetTransition("enter")->items().size(), 0U);
    // The from value has one number and the to value has two, so the package is refused.
    EXPECT_EQ(registry.AddPackageFromBytes("UI/U", R"({"name":"U","components":[{"name":"F",
        "transitions":[{"name":"bad","items":[{"xy":{"from":[0],"to":[1,2]}}]}]}]})"),
              nullptr);
    root.ResetForTests();
    registry.RemoveAllPackages();
}

} // namespace
