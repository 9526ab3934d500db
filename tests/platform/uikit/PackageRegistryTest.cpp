/*
 * Runs package descriptions, written here as JSON strings, through the registry and checks what
 * comes out. The descriptions reach it in two ways: as a memory entry that AddPackage finds by
 * path, or as bytes given straight to AddPackageFromBytes. CreateObject then builds element trees
 * by package and component name, which the tests read directly or through TreeDump. Refused
 * descriptions must leave the registry empty and log one error that says where the fault lies.
 * Registry, resources and root are shared by the whole process, so state has to be cleared around
 * each test.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "platform/engine/Resources.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextInput.hpp"
#include "platform/uikit/TreeDump.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

// The order of Shop's children matters: the dump test reads them by index, with BtnBuy at 0,
// ComWallet at 1 and TxtTitle at 2. Wallet names Row before Row is described, so a reference may
// point forward.
constexpr const char* MainPackage = R"({
  "name": "Main",
  "components": [
    { "name": "Wallet", "width": 300, "height": 200,
      "children": [ { "kind": "list", "name": "ListWallet", "item": "Row" } ],
      "controllers": [ { "name": "mode", "pages": ["empty", "full"], "selected": 1 } ] },
    { "name": "Row", "children": [ { "kind": "text", "name": "TxtCoin", "text": "0" } ] },
    { "name": "Shop", "width": 1920, "height": 1080,
      "children": [
        { "kind": "button", "name": "BtnBuy", "x": 10, "y": 20, "width": 100, "height": 40, "data": "BUY",
          "children": [ { "kind": "text", "name": "title", "text": "Buy" } ] },
        { "kind": "component", "name": "ComWallet", "component": "Wallet", "x": 5, "visible": false },
        { "kind": "text", "name": "TxtTitle", "autoSize": "none", "text": "Shop", "data": "SHOP_TITLE" },
        { "kind": "loader", "name": "Icon", "url": "icons/coin" },
        { "kind": "image", "name": "Bg" }, { "kind": "graph", "name": "Shade" }, { "kind": "input", "name": "Name" }
      ],
      "transitions": ["open"] }
  ]
})";

class uikit_PackageRegistry : public ::testing::Test
{
protected:
    // The registry may still hold packages from an earlier test in this process. A leftover
    // package named "Main" from another path would make AddPackage refuse the one described here.
    void SetUp() override
    {
        uikit::PackageRegistry::Instance().RemoveAllPackages();
        engine::Resources::ClearMemoryEntries();
        // The entry is stored with its extension while the tests ask for "UI/Atlas/Main"; the
        // extension is found during the lookup.
        engine::Resources::AddMemoryEntry("UI/Atlas/Main.json", MainPackage);
    }
    // The fixture's end does not destroy the registry or the memory entries, so they are emptied
    // by hand for whichever test comes next.
    void TearDown() override
    {
        uikit::PackageRegistry::Instance().RemoveAllPackages();
        engine::Resources::ClearMemoryEntries();
    }

    // A reference to the one shared instance, not a registry of the fixture's own.
    uikit::PackageRegistry& registry = uikit::PackageRegistry::Instance();
    // Built anew with the fixture for each test, so counts of logged errors start from this test.
    testing_support::LogCapture log;
};

// Follows one component from its description to live elements, then builds it a second time to
// show that the two trees are independent.
TEST_F(uikit_PackageRegistry, CreatesDesignedObjectsAsDeepCopies)
{
    ASSERT_NE(registry.AddPackage("UI/Atlas/Main"), nullptr);
    // The returned pointer owns the whole tree. The raw pointers taken from it below stay usable
    // just as long as shop lives.
    std::unique_ptr<uikit::Element> shop = registry.CreateObject("Main", "Shop");
    ASSERT_NE(shop, nullptr);
    uikit::Component& com = *shop->asCom();
    EXPECT_EQ(com.name(), "Shop");
    EXPECT_EQ(com.numChildren(), 7u);
    auto* buy = dynamic_cast<uikit::Button*>(com.GetChild("BtnBuy"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->title(), "Buy");
    EXPECT_EQ(buy->userData(), "BUY");
    // Shop has no parent and no position of its own, so the button's origin lands at its own x and
    // y: (0 + 10, 0 + 20).
    EXPECT_EQ(buy->LocalToGlobal({0, 0}), (uikit::Point{10, 20}));
    EXPECT_EQ(dynamic_cast<uikit::Loader*>(com.GetChild("Icon"))->url(), "icons/coin");
    EXPECT_NE(com.GetTransition("open"), nullptr);

    // The nested component takes its content from its design, its placement from the child.
    uikit::Component* wallet = com.GetChild("ComWallet")->asCom();
    ASSERT_NE(wallet, nullptr);
    // The child entry gives x 5 and visible false but no width, so the width of 300 can come only
    // from Wallet's own entry.
    EXPECT_EQ(wallet->x(), 5);
    EXPECT_FALSE(wallet->visible());
    EXPECT_EQ(wallet->width(), 300);
    // Pages count from 0, so "selected": 1 among "empty" and "full" is "full".
    EXPECT_EQ(wallet->GetController("mode")->selectedPage(), "full");
    auto* list = dynamic_cast<uikit::List*>(wallet->GetChild("ListWallet"));
    ASSERT_NE(list, nullptr);
    // The list makes its rows from the component named in "item". The new row is child 0 and holds
    // Row's TxtCoin, which proves that the name was resolved inside the package.
    ASSERT_NE(list->AddItemFromPool(), nullptr);
    EXPECT_NE(list->GetChildAt(0)->asCom()->GetChild("TxtCoin"), nullptr);

    // A second object shares nothing with the first.
    std::unique_ptr<uikit::Element> again = registry.CreateObject("Main", "Shop");
    // The first button is changed after the second object was built. Had both shared one title,
    // the second would now read "changed" too.
    buy->SetTitle("changed");
    EXPECT_EQ(dynamic_cast<uikit::Button*>(again->asCom()->GetChild("BtnBuy"))->title(), "Buy");

    // An unknown component in a known package and an unknown package both give null, not an empty
    // element.
    EXPECT_EQ(registry.CreateObject("Main", "Nothing"), nullptr);
    EXPECT_EQ(registry.CreateObject("Other", "Shop"), nullptr);
}

TEST_F(uikit_PackageRegistry, SamePathTwiceIsOnePackageAndRemoveAllForgetsThem)
{
    const uikit::Package* first = registry.AddPackage("UI/Atlas/Main");
    // The same path returns the same pointer, so the description is not registered a second time
    // and the count stays at 1.
    EXPECT_EQ(registry.AddPackage("UI/Atlas/Main"), first);
    EXPECT_EQ(registry.PackageCount(), 1u);
    // The same package name from another path is refused.
    engine::Resources::AddMemoryEntry("UI/Copy.json", MainPackage);
    // The path is new, but the description inside still calls itself "Main". Components are looked
    // up by that name, so two packages may not share it.
    EXPECT_EQ(registry.AddPackage("UI/Copy"), nullptr);
    registry.RemoveAllPackages();
    EXPECT_EQ(registry.PackageCount(), 0u);
    EXPECT_EQ(registry.CreateObject("Main", "Shop"), nullptr);
    // Nothing is stored under this path, neither in memory nor as a file. The log repeats the path
    // as the caller wrote it, without an extension.
    EXPECT_EQ(registry.AddPackage("UI/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("UIPackage--can not add \"UI/Missing\": no such resource"));
}

TEST_F(uikit_PackageRegistry, TreeDumpShowsNamesKindsVisibilityAndTexts)
{
    registry.AddPackage("UI/Atlas/Main");
    // The created object is a temporary that dies at the end of this statement. The JSON holds its
    // own values, so it can be read afterwards.
    const nlohmann::json dump = uikit::TreeDump::ToJson(*registry.CreateObject("Main", "Shop"));
    EXPECT_EQ(dump["kind"], "component");
    EXPECT_EQ(dump["children"][0]["name"], "BtnBuy");
    EXPECT_EQ(dump["children"][0]["title"], "Buy");
    EXPECT_EQ(dump["children"][1]["visible"], false);
    EXPECT_EQ(dump["children"][2]["text"], "Shop");
    EXPECT_EQ(dump["children"][2]["data"], "SHOP_TITLE");
}

// The screenshot is JSON text rather than pixels, so the test parses the saved file and looks for
// the root with Shop below it.
TEST_F(uikit_PackageRegistry, ScreenshotIsTheRootsDump)
{
    registry.AddPackage("UI/Atlas/Main");
    uikit::Root& root = uikit::Root::Instance();
    // The root is shared too. An element left by another test would take index 0 and push Shop out
    // of children[0].
    root.ResetForTests();
    root.SetDefaultFont("Sans");
    root.AddChild(registry.CreateObject("Main", "Shop"));
    testing_support::TempFolder folder("screenshot-test");
    ASSERT_TRUE(uikit::TreeDump::SaveScreenshot(folder / "shot.json"));
    const nlohmann::json shot = nlohmann::json::parse(folder.ReadFile("shot.json"));
    EXPECT_EQ(shot["name"], "Root");
    EXPECT_EQ(shot["children"][0]["name"], "Shop");
    EXPECT_EQ(root.defaultFont(), "Sans");
    // Saving does not create missing folders: it returns false and logs one error. As that is the
    // sole error in the log, everything before it ran without any.
    EXPECT_FALSE(uikit::TreeDump::SaveScreenshot(folder / "missing-folder" / "shot.json"));
    EXPECT_EQ(log.Errors().size(), 1u);
    // TearDown clears the registry and the resources but not the root, so the test empties the
    // root itself.
    root.ResetForTests();
}

// Builds a package whose component Top holds a chain of the given number of levels, the leaf image
// included. Nest(3) wraps the leaf in n0 and n0 in n1, then puts n1 into Top. With Top itself the
// depth is levels + 1. A value of 1 or less gives the leaf alone.
std::string Nest(int levels)
{
    std::string json = R"({"kind":"image","name":"leaf"})";
    for (int i = 0; i < levels - 1; ++i)
    {
        // Wraps from the inside out: the string so far becomes the sole child of a new component,
        // so n0 is the innermost.
        json = R"({"kind":"component","name":"n)" + std::to_string(i) + R"(","children":[)" + json + "]}";
    }
    return R"({"name":"Deep","components":[{"name":"Top","children":[)" + json + "]}]}";
}

// One refused description.
struct BadPackage
{
    // Added to each failed check, since all cases share the same loop.
    const char* title;
    // Owns its text because some cases are built at run time, by Nest or by repeating a character.
    std::string json;
    // A part of the logged message; the prefix with the path is checked apart.
    std::string expected;
};

// The registry takes a description whole or not at all. Each fault must give null, register
// nothing and log exactly one message.
TEST_F(uikit_PackageRegistry, InvalidDescriptionsNameThePackageAndElementAndRegisterNothing)
{
    // An element is named by its path, so "A/S" is child S of component A. One without a name goes
    // by its index, as in "A/#0", and a package whose name is not known is "?". In the cycle case
    // A holds b, which is B, and B holds a, which is A again, so the error names "B/a", where the
    // circle closes. Nest(32) is valid JSON whose elements go too deep, while the ten thousand
    // brackets are already refused as JSON.
    const BadPackage cases[] = {
        {"unknown kind", R"({"name":"P","components":[{"name":"A","children":[{"kind":"spinner","name":"S"}]}]})",
         R"(package "P", element "A/S": unknown kind "spinner")"},
        {"missing child name", R"({"name":"P","components":[{"name":"A","children":[{"kind":"image"}]}]})",
         R"(package "P", element "A/#0": missing name)"},
        {"missing component name", R"({"name":"P","components":[{"width":1}]})",
         R"(package "P", element "#0": missing name)"},
        {"missing package name", R"({"components":[]})", R"(package "?": missing package name)"},
        {"cycle",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"component","name":"b","component":"B"}]},
             {"name":"B","children":[{"kind":"component","name":"a","component":"A"}]}]})",
         R"(package "P", element "B/a": nested components form a cycle through "A")"},
        {"self reference",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"component","name":"me","component":"A"}]}]})",
         R"(package "P", element "A/me": nested components form a cycle through "A")"},
        {"unknown nested",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"component","name":"x","component":"Z"}]}]})",
         R"(package "P", element "A/x": unknown component "Z")"},
        {"negative size",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"image","name":"I","width":-1}]}]})",
         R"(package "P", element "A/I": negative size)"},
        {"too deep", Nest(32), R"(package "Deep", element "Top": elements nest deeper than 32)"},
        {"wrong type", R"({"name":"P","components":[{"name":"A","x":"left"}]})",
         R"(package "P", element "A": x is not a number)"},
        {"not json", "{", R"(package "?": the description is not valid JSON)"},
        {"json too deep", std::string(10000, '['), R"(package "?": the description nests too deeply)"},
        {"touchable not a flag", R"({"name":"P","components":[{"name":"A","touchable":1}]})",
         R"(package "P", element "A": touchable is not true or false)"},
        {"grayed not a flag", R"({"name":"P","components":[{"name":"A","grayed":"yes"}]})",
         R"(package "P", element "A": grayed is not true or false)"},
        {"bad color",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"text","name":"T","color":"#12345"}]}]})",
         R"(package "P", element "A/T": color "#12345" is not #RRGGBB or #RRGGBBAA)"},
        {"color of a list",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"list","name":"L","color":"#FFFFFF"}]}]})",
         R"(package "P", element "A/L": only a text, input, button, label, image or graph has a color)"},
        {"unknown mode",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"button","name":"B","mode":"radio"}]}]})",
         R"(package "P", element "A/B": unknown mode "radio")"},
        {"selected off a button",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"label","name":"L","selected":true}]}]})",
         R"(package "P", element "A/L": only a button has a mode or selected)"},
        {"negative maxLength",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"input","name":"I","maxLength":-2}]}]})",
         R"(package "P", element "A/I": maxLength is negative)"},
        {"maxLength off an input",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"text","name":"T","maxLength":3}]}]})",
         R"(package "P", element "A/T": only an input has a maxLength)"},
        {"icon off a button",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"label","name":"L","icon":"ui://x"}]}]})",
         R"(package "P", element "A/L": only a button has an icon)"},
        {"promptText off an input",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"text","name":"T","promptText":"x"}]}]})",
         R"(package "P", element "A/T": only an input has a promptText)"},
        {"children of a leaf",
         R"({"name":"P","components":[{"name":"A","children":[{"kind":"text","name":"T","children":[]}]}]})",
         R"(package "P", element "A/T": only a container has children)"},
    };
    for (const BadPackage& bad : cases)
    {
        // Without this the errors of earlier cases would add up and the count of one below would
        // fail from the second case on.
        log.Clear();
        EXPECT_EQ(registry.AddPackageFromBytes("UI/Bad", bad.json), nullptr) << bad.title;
        // Nearly all cases share the package name "P" and all share the path, so a package that
        // stayed registered would also disturb the cases after it.
        EXPECT_EQ(registry.PackageCount(), 0u) << bad.title;
        // Stops the test when the count is wrong, because the next lines read the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << bad.title;
        EXPECT_NE(log.Errors()[0].find(bad.expected), std::string::npos) << bad.title << ": " << log.Errors()[0];
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the prefix.
        EXPECT_EQ(log.Errors()[0].rfind("UIPackage--can not add \"UI/Bad\": ", 0), 0u) << bad.title;
    }
}

// Loads one form that uses the optional fields and reads each value back from the built elements,
// then from the text dump. Cover refers to Shade, which is described after Form.
TEST_F(uikit_PackageRegistry, InputFieldsReachTheElements)
{
    ASSERT_NE(registry.AddPackageFromBytes("UI/Input", R"({"name":"In","components":[{"name":"Form","children":[
        {"kind":"button","name":"BtnMusic","mode":"check","selected":true,"color":"#FF000080",
         "children":[{"kind":"text","name":"title"}]},
        {"kind":"button","name":"BtnBuy","grayed":true,"touchable":false,"icon":"ui://In/coin",
         "children":[{"kind":"loader","name":"icon"}]},
        {"kind":"button","name":"BtnTp","children":[{"kind":"loader","name":"icon","url":"ui://In/tp"}]},
        {"kind":"input","name":"TxtName","maxLength":24,"color":"#00FF00","promptText":"Your name"},
        {"kind":"component","name":"Cover","component":"Shade","touchable":false}]},
        {"name":"Shade","touchable":true,"grayed":true}]})"),
              nullptr)
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    const std::unique_ptr<uikit::Element> form = registry.CreateObject("In", "Form");
    const uikit::Component& com = *form->asCom();
    // A cast to a reference throws when the type is wrong, so a child of another kind fails the
    // test here and not through a null pointer.
    const auto& music = dynamic_cast<const uikit::Button&>(*com.GetChild("BtnMusic"));
    EXPECT_EQ(music.mode(), uikit::ButtonMode::Check);
    EXPECT_TRUE(music.selected());
    // The last two digits are the alpha: hex 80 is 128, so the alpha is 128 / 255, about 0.5. A
    // color of six digits, like that of TxtName below, gets alpha 1.
    EXPECT_EQ(music.titleColor(), (engine::Color{1, 0, 0, 128.0F / 255.0F}));
    // A button's color is passed on to its text child, here the one named "title".
    EXPECT_EQ(music.GetTextField()->color(), music.titleColor());
    const auto& buy = dynamic_cast<const uikit::Button&>(*com.GetChild("BtnBuy"));
    // This button gives no mode, so it has the default one.
    EXPECT_EQ(buy.mode(), uikit::ButtonMode::Common);
    EXPECT_TRUE(buy.grayed());
    EXPECT_FALSE(buy.touchable());
    EXPECT_EQ(buy.icon(), "ui://In/coin");
    EXPECT_EQ(dynamic_cast<const uikit::Loader&>(*buy.GetChild("icon")).url(), "ui://In/coin") << "shown by the loader";
    EXPECT_EQ(dynamic_cast<const uikit::Button&>(*com.GetChild("BtnTp")).icon(), "ui://In/tp")
        << "without the field, the loader's url";
    const auto& name = dynamic_cast<const uikit::TextInput&>(*com.GetChild("TxtName"));
    EXPECT_EQ(name.maxLength(), 24);
    EXPECT_EQ(name.promptText(), "Your name");
    EXPECT_EQ(name.text(), "") << "the hint is never the text";
    EXPECT_EQ(name.color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_FALSE(com.GetChild("Cover")->touchable()) << "the child's own flag overrides the design's";
    EXPECT_TRUE(com.GetChild("Cover")->grayed()) << "the design's where the child says nothing";
    const std::string dump = uikit::TreeDump::ToText(*form);
    // These searches cover the dump of the whole form and depend on its exact spacing, with one
    // blank after the colon.
    EXPECT_NE(dump.find("\"selected\": true"), std::string::npos);
    EXPECT_NE(dump.find("\"touchable\": false"), std::string::npos);
    EXPECT_NE(dump.find("\"icon\": \"ui://In/coin\""), std::string::npos);
    EXPECT_NE(dump.find("\"promptText\": \"Your name\""), std::string::npos);
}

TEST_F(uikit_PackageRegistry, DepthOfThirtyTwoIsAccepted)
{
    // 31 levels plus Top make 32, the greatest depth allowed. Nest(32) among the refused cases is
    // one more, so the two tests pin the limit from both sides.
    EXPECT_NE(registry.AddPackageFromBytes("UI/Deep", Nest(31)), nullptr);
}

// The depth limit does not catch this package: from L20 down to the image there are 22 levels,
// fewer than 32. The number of elements needs a limit of its own.
TEST_F(uikit_PackageRegistry, ObjectsThatExpandWithoutBoundAreRefused)
{
    // Each level nests the one below twice: 2^20 elements from a few hundred bytes.
    std::string json = R"({"name":"Bomb","components":[{"name":"L0","children":[{"kind":"image","name":"i"}]})";
    for (int i = 1; i <= 20; ++i)
    {
        // Doubled braces print as single ones and the plain pairs take the numbers. For i = 1 this
        // adds L1 with children a and b, both of component L0. Each level refers only to the one
        // below, so there is no cycle.
        json += fmt::format(R"(,{{"name":"L{}","children":[{{"kind":"component","name":"a","component":"L{}"}},)"
                            R"({{"kind":"component","name":"b","component":"L{}"}}]}})",
                            i, i - 1, i - 1);
    }
    json += "]}";
    // The refusal comes when the package is added, before anyone asks for an object.
    EXPECT_EQ(registry.AddPackageFromBytes("UI/Bomb", json), nullptr);
    EXPECT_TRUE(log.Contains("expands to more than 65536 elements"));
}

} // namespace
