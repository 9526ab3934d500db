// The UI script: what it refuses before anything runs, and how its lines act and fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/Button.hpp"
#include "platform/uikit/ComboBox.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextInput.hpp"
#include "platform/uikit/UiScript.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using uikit::UiScript;

// Load checks the whole text before anything runs. The first fault refuses all of it, with an
// error that names the source and, where there is one, the line.
TEST(UiScript, AFaultyScriptIsRefusedNamingItsLine)
{
    struct Case
    {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        {"x:click:BtnLogin", "s.txt: line 1: 'x' is not a frame number"},
        {"# fine\n\n0:click:BtnLogin", "s.txt: line 3: frames count from 1"},
        {"5:click:A\n4:click:B", "s.txt: line 2: frame 4 comes before frame 5"},
        {"5:click", "s.txt: line 1: not frame:action:path"},
        {"5", "s.txt: line 1: not frame:action:path"},
        {"5::BtnLogin", "s.txt: line 1: no action"},
        {"5:click:", "s.txt: line 1: no path"},
        {"5:tap:BtnLogin", "s.txt: line 1: unknown action 'tap'"},
        {"5:click:BtnLogin:now", "s.txt: line 1: click takes no argument"},
        {"5:type:TxtName", "s.txt: line 1: type needs an argument after the path"},
        {":click:A", "s.txt: line 1: '' is not a frame number"},
        {"99999999999999999999999:click:A", "s.txt: line 1: '99999999999999999999999' is not a frame number"},
        {std::string(UiScript::MaxBytes + 1, '#'), "s.txt: over 1048576 bytes"},
    };
    for (const Case& c : cases)
    {
        UiScript script;
        std::string error;
        EXPECT_FALSE(script.Load(c.text, "s.txt", error)) << c.error;
        EXPECT_EQ(error, c.error);
        // Also holds for the case with a good line before the bad one: nothing is kept of a script
        // that was refused.
        EXPECT_TRUE(script.lines().empty());
    }

    UiScript script;
    std::string error;
    // Windows line ends are taken off, so the path is "A" without a trailing return. The argument
    // is everything after the third colon, with its own colon and its last blank kept.
    ASSERT_TRUE(script.Load("# a comment\r\n5:click:A\r\n5:focusout:B\n6:type:C:a:b \n", "s.txt", error)) << error;
    ASSERT_EQ(script.lines().size(), 3U);
    EXPECT_EQ(script.lines()[0].number, 2U);
    EXPECT_EQ(script.lines()[0].path, "A");
    EXPECT_EQ(script.lines()[2].argument, "a:b ") << "the rest of the line";
}

TEST(UiScript, AFileThatCanNotBeReadOrIsTooBigIsRefused)
{
    testing_support::TempFolder folder;
    UiScript script;
    std::string error;
    EXPECT_FALSE(script.LoadFile(folder / "none.txt", error));
    EXPECT_NE(error.find("none.txt: can not read the script"), std::string::npos) << error;
    // The path of a folder is refused like that of a missing file.
    EXPECT_FALSE(script.LoadFile(folder.Path(), error));
    folder.WriteFile("big.txt", std::string(UiScript::MaxBytes + 1, '#'));
    EXPECT_FALSE(script.LoadFile(folder / "big.txt", error));
    EXPECT_NE(error.find("big.txt: over 1048576 bytes"), std::string::npos) << error;
    folder.WriteFile("ok.txt", "2:click:A\n");
    EXPECT_TRUE(script.LoadFile(folder / "ok.txt", error)) << error;
}

// Builds a view with a button and a text input on the shared root and counts their events, so the
// tests can tell whether a script line really reached its element.
class UiScriptRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.ResetForTests();
        uikit::Stage::Instance().ReleaseTouches();
        auto view = std::make_unique<uikit::Component>();
        view->SetName("View");
        view->SetSize(1920, 1080);
        auto btn = std::make_unique<uikit::Button>();
        btn->SetName("BtnOK");
        btn->SetPosition(100, 100);
        btn->SetSize(200, 80);
        // Ownership moves to the view; the pointer kept here is just for looking, and valid until
        // the root is reset.
        button = static_cast<uikit::Button*>(view->AddChild(std::move(btn)));
        auto txt = std::make_unique<uikit::TextInput>();
        txt->SetName("TxtName");
        txt->SetSize(300, 60);
        txt->SetPosition(100, 300);
        input = static_cast<uikit::TextInput*>(view->AddChild(std::move(txt)));
        root.AddChild(std::move(view));
        button->onClick().Add([this](uikit::EventContext&) { ++clicks; });
        input->onFocusOut().Add([this](uikit::EventContext&) { ++focusOuts; });
    }
    // The listeners capture this fixture, and the root outlives it, so the tree has to go first.
    void TearDown() override { root.ResetForTests(); }

    uikit::Root& root = uikit::Root::Instance();
    testing_support::LogCapture logs;
    uikit::Button* button = nullptr;
    uikit::TextInput* input = nullptr;
    int clicks = 0;
    int focusOuts = 0;
};

TEST_F(UiScriptRun, EraseDeletesBackwardOnAFocusedInputOnly)
{
    UiScript script;
    std::string error;
    ASSERT_TRUE(script.Load("1:type:TxtName:100~1000\n2:erase:TxtName:8\n2:type:TxtName:250\n3:erase:BtnOK:1\n",
                            "s.txt", error))
        << error;
    std::string failure;
    EXPECT_TRUE(script.RunFrame(1, failure));
    EXPECT_TRUE(script.RunFrame(2, failure));
    EXPECT_EQ(input->text(), "250");
    EXPECT_FALSE(script.RunFrame(3, failure));
    EXPECT_EQ(failure, "ui-script: line 4: erase BtnOK failed");
    // Load accepts these, as an argument is present. The count itself is judged when the line
    // runs, and 0, 257 and "x" are all turned down.
    for (const char* count : {"0", "257", "x"})
    {
        UiScript bad;
        ASSERT_TRUE(bad.Load(std::string("1:erase:TxtName:") + count, "s.txt", error));
        EXPECT_FALSE(bad.RunFrame(1, failure)) << count;
    }
}

TEST_F(UiScriptRun, LinesRunInTheirFramesThroughTheHelpers)
{
    UiScript script;
    std::string error;
    ASSERT_TRUE(script.Load("2:click:BtnOK\n2:type:TxtName:Ann: 7\n4:focusout:TxtName\n", "s.txt", error));
    std::string failure;
    // A frame without lines succeeds and does nothing.
    EXPECT_TRUE(script.RunFrame(1, failure));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(script.RunFrame(2, failure));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input->text(), "Ann: 7");
    // The line for frame 4 is still waiting, so the script is not done yet.
    EXPECT_FALSE(script.Finished());
    EXPECT_TRUE(script.RunFrame(4, failure));
    EXPECT_EQ(focusOuts, 1);
    EXPECT_TRUE(script.Finished());
    // The whole list is compared, so one entry per line is expected and no other info message. The
    // entry for type leaves out the typed text.
    EXPECT_EQ(logs.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"ui-script: line 1: click BtnOK", "ui-script: line 2: type TxtName",
                                        "ui-script: line 3: focusout TxtName"}));
}

// The same action serves three kinds of target, found by name: a combo box, a list and a
// controller, which is no element at all.
TEST_F(UiScriptRun, SelectChoosesInCombosListsAndControllers)
{
    uikit::Component& view = *root.GetChild("View")->asCom();
    auto* combo = static_cast<uikit::ComboBox*>(view.AddChild(std::make_unique<uikit::ComboBox>()));
    combo->SetName("DopLan");
    combo->SetItems({"a", "b"});
    auto* list = static_cast<uikit::List*>(view.AddChild(std::make_unique<uikit::List>()));
    list->SetName("Rows");
    list->SetItemFactory([] { return std::make_unique<uikit::Component>(); });
    list->SetNumItems(3);
    uikit::StateController& pages = view.AddController("Pages", {"x", "y", "z"});
    int rows = 0;
    list->onClickItem().Add([&](uikit::Element*) { ++rows; });

    UiScript script;
    std::string error;
    ASSERT_TRUE(script.Load("1:select:DopLan:1\n1:select:Rows:2\n1:select:Pages:1\n", "s.txt", error)) << error;
    std::string failure;
    EXPECT_TRUE(script.RunFrame(1, failure)) << failure;
    EXPECT_EQ(combo->selectedIndex(), 1);
    EXPECT_EQ(list->selectedIndex(), 2);
    // Selecting in a list also raises its item click, once, so listeners react as they do to a
    // user.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(pages.selectedIndex(), 1);
    // In turn: one past the combo's last index, not a number, beyond the three pages, and a name
    // that does not exist. Each needs a new script, because a script that failed runs nothing
    // more.
    for (const char* bad : {"1:select:DopLan:2\n", "1:select:Rows:x\n", "1:select:Pages:9\n", "1:select:Nope:0\n"})
    {
        UiScript other;
        ASSERT_TRUE(other.Load(bad, "s.txt", error)) << error;
        EXPECT_FALSE(other.RunFrame(1, failure)) << bad;
    }
}

TEST_F(UiScriptRun, APathFindingNothingOrAFailingActionStopsTheScript)
{
    struct Case
    {
        std::string text;
        std::string failure;
    };
    // Two kinds of failure: no element at the path, and an element that can not do the action, as
    // a button takes no typing. Frame 2 holds a valid click, so a count of 0 shows that it was
    // held back.
    for (const Case& c : std::vector<Case>{{"1:click:Nope\n2:click:BtnOK", "ui-script: line 1: nothing found at Nope"},
                                           {"1:type:BtnOK:x\n2:click:BtnOK", "ui-script: line 1: type BtnOK failed"}})
    {
        UiScript script;
        std::string error;
        ASSERT_TRUE(script.Load(c.text, "s.txt", error));
        std::string failure;
        EXPECT_FALSE(script.RunFrame(1, failure));
        EXPECT_EQ(failure, c.failure);
        EXPECT_FALSE(script.RunFrame(2, failure)) << "nothing runs after a failure";
        EXPECT_EQ(clicks, 0);
    }

    // A click the element does not get: a cover lies over it.
    auto cover = std::make_unique<uikit::Component>();
    cover->SetName("Cover");
    cover->SetSize(1920, 1080);
    // Added after the view and as large, so it lies on top and takes the touch meant for the
    // button.
    root.AddChild(std::move(cover));
    UiScript script;
    std::string error;
    ASSERT_TRUE(script.Load("3:click:BtnOK", "s.txt", error));
    std::string failure;
    // The button is found by name, yet the click fails, because it does not reach the button
    // through the cover.
    EXPECT_FALSE(script.RunFrame(3, failure));
    EXPECT_EQ(failure, "ui-script: line 1: click BtnOK failed");
}

TEST_F(UiScriptRun, AHostAddsActionsAndReplacesTheResolver)
{
    UiScript script;
    std::vector<std::string> selected;
    // "select" is a built-in action as well; the one added here takes its place, since its own
    // record of the call is what gets filled. It is added before Load, which refuses unknown
    // action names.
    script.AddAction({"select", true,
                      [&](std::string_view path, std::string_view argument)
                      {
                          // Goes through the script's own lookup, so it follows the resolver set
                          // below.
                          if (script.Resolve(path) == nullptr)
                          {
                              return UiScript::Outcome::NotFound;
                          }
                          // Path and argument are views into other text, so they are copied before
                          // being kept.
                          selected.push_back(std::string(path) + "=" + std::string(argument));
                          return UiScript::Outcome::Done;
                      }});
    // Knows the one name "ok" and gives null for all others, which the script treats as not found.
    script.SetResolver([this](std::string_view path) -> uikit::Element*
                       { return path == "ok" ? static_cast<uikit::Element*>(button) : nullptr; });
    std::string error;
    ASSERT_TRUE(script.Load("1:select:ok:2\n1:click:ok\n2:click:BtnOK", "s.txt", error)) << error;
    std::string failure;
    EXPECT_TRUE(script.RunFrame(1, failure)) << failure;
    EXPECT_EQ(selected, (std::vector<std::string>{"ok=2"}));
    EXPECT_EQ(clicks, 1);
    // BtnOK is still in the tree, but the new resolver does not know that name.
    EXPECT_FALSE(script.RunFrame(2, failure)) << "the dotted names are the replaced resolver's no more";
}

} // namespace
