/*
 * Checks the enable, disable and destroy hooks, timed invokes and object templates against a scene
 * stepped on a fake clock. Components write their hooks into a list reached through a static
 * pointer, which a test sets before adding them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameLoop.hpp"
#include "platform/engine/ObjectBuilder.hpp"
#include "platform/uikit/Layers.hpp"

namespace
{

class Noter : public engine::Component
{
public:
    // Shared by all instances; null turns the notes off, as in the tests that do not look at them.
    static inline std::vector<std::string>* log = nullptr;

protected:
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what)
    {
        if (log != nullptr)
        {
            log->push_back(name() + ":" + what);
        }
    }
};

TEST(EnableInvokeTest, EnableAndDisableFollowTheActiveFlagDownTheTree)
{
    scene_test::FrameLoop loop;
    std::vector<std::string> log;
    Noter::log = &log;
    engine::GameObject& root = loop.manager.CreateGameObject("root");
    engine::GameObject& child = loop.manager.CreateGameObject("child", &root);
    engine::GameObject& off = loop.manager.CreateGameObject("off", &root);
    // Switched off before its component is added, so that component gets no enable call.
    off.SetActive(false);
    for (engine::GameObject* object : {&root, &child, &off})
    {
        object->AddComponent<Noter>();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"root:enable", "child:enable"}));
    log.clear();
    root.SetActive(false);
    root.SetActive(false);  // no change, no call
    child.SetActive(false); // already inactive in the hierarchy
    // Enables root alone: child was switched off by its own flag meanwhile, and off still is.
    root.SetActive(true);
    off.SetActive(true);
    loop.manager.Destroy(&root);
    loop.Step();
    // The destroy calls OnDisable just on components that are enabled at that moment. The child is
    // inactive, so it goes from its earlier disable straight to destroy.
    EXPECT_EQ(log,
              (std::vector<std::string>{"root:disable", "child:disable", "root:enable", "off:enable", "root:disable",
                                        "root:destroy", "child:destroy", "off:disable", "off:destroy"}));
    // The static pointer would otherwise outlive the local vector.
    Noter::log = nullptr;
}

TEST(EnableInvokeTest, InvokesRunOnGameTimeWithoutDriftAndDieWithTheirComponent)
{
    scene_test::FrameLoop loop(100);
    std::vector<std::uint64_t> once;
    std::vector<std::uint64_t> repeated;
    engine::GameObject& object = loop.manager.CreateGameObject("o");
    Noter* owner = object.AddComponent<Noter>();
    owner->Invoke("Once", 0.25F, [&] { once.push_back(loop.manager.GameTimeMs()); });
    owner->InvokeRepeating("Tick", 0.5F, 0.3F, [&] { repeated.push_back(loop.manager.GameTimeMs()); });
    EXPECT_TRUE(owner->IsInvoking("Tick"));
    loop.Steps(20);
    // Due at 250 ms, so it runs in the frame at 300 ms.
    EXPECT_EQ(once, (std::vector<std::uint64_t>{300}));
    EXPECT_FALSE(owner->IsInvoking("Once"));
    // Due at 500, 800, 1100, ...: each runs on the first frame at or after it, on the 100 ms frames.
    EXPECT_EQ(repeated, (std::vector<std::uint64_t>{500, 800, 1100, 1400, 1700}));
    owner->CancelInvoke("Tick");
    EXPECT_FALSE(owner->IsInvoking("Tick"));
    owner->InvokeRepeating("Tick", 0, 0.1F, [&] { repeated.push_back(0); });
    loop.manager.Destroy(&object);
    loop.Steps(5);
    // Five earlier calls and one more: the object lives until the end of the frame, so a call due
    // at once still runs.
    EXPECT_EQ(repeated.size(), 6U) << "one call in the frame of the destroy, none after";
}

TEST(EnableInvokeTest, TemplatesSetTheLayerAndNamedLayersResolve)
{
    scene_test::FrameLoop loop;
    EXPECT_EQ(uikit::Layers::NameToLayer("Snake"), 8);
    EXPECT_EQ(uikit::Layers::NameToLayer("Food"), 9);
    EXPECT_EQ(uikit::Layers::NameToLayer(""), -1);
    engine::ObjectTemplate good{"t", R"({"name": "Head", "layer": 8, "children": [{"name": "Glow"}]})"};
    engine::GameObject* head =
        engine::ObjectBuilder::Instantiate(loop.manager, good, nullptr, nullptr, std::nullopt, std::nullopt);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->layer(), 8);
    // A child without a layer of its own gets 0 and does not inherit the parent's 8.
    EXPECT_EQ(head->FindChild("Glow")->layer(), 0);
    // 32 is the first value past the range; the message names the template, then the object.
    engine::ObjectTemplate bad{"t", R"({"name": "Head", "layer": 32})"};
    EXPECT_EQ(engine::ObjectBuilder::Check(bad, nullptr), "t: Head: layer is outside 0 to 31");
}

} // namespace
