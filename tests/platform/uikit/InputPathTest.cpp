// Touches through the stage to the elements: hits, capture, clicks, focus, typing, toggles and the helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Input.hpp"
#include "platform/uikit/Actions.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/TextInput.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

using uikit::Element;
using uikit::EventContext;
using uikit::Point;
using uikit::Stage;
using uikit::TouchEvent;

// The login design of the client's package on the root, as the login view shows it.
class InputPathTest : public ::testing::Test
{
protected:
    // The root, the stage and the registry outlive a test, so their old content is cleared before
    // the login form is built. If the package fails to load, the fatal assertion ends the setup
    // and gtest skips the test body.
    void SetUp() override
    {
        uikit::Screen::SetSize(1920, 1080);
        root.ResetForTests();
        stage.ReleaseTouches();
        registry.RemoveAllPackages();
        ASSERT_NE(registry.AddPackageFromBytes("UI/Atlas/Main", testing_support::ReadSourceFile("data/ui/Main.json")),
                  nullptr);
        login = root.AddChild(registry.CreateObject("Main", "Login"))->asCom();
        button = login->GetChild("BtnLogin");
        cover = login->GetChild("ComWating");
        // The cover lies over the button and would take its touches, so tests that need it show it
        // themselves.
        cover->SetVisible(false);
        button->onClick().Add([this](EventContext&) { ++clicks; });
    }
    void TearDown() override
    {
        // The click listener on the button captures this fixture, so the tree that holds it has to
        // go before the fixture does.
        root.ResetForTests();
        stage.ReleaseTouches();
        registry.RemoveAllPackages();
    }

    // Goes straight to Dispatch with a position in root units, past the frame input and its
    // division by the content scale. The id ties the phases of one touch together; mouse button 0
    // is the one that clicks.
    uikit::DispatchResult Touch(TouchEvent::Phase phase, Point at, int id = 1, int mouseButton = 0)
    {
        return stage.Dispatch(TouchEvent{phase, id, mouseButton, at});
    }

    testing_support::LogCapture logs;
    uikit::Root& root = uikit::Root::Instance();
    Stage& stage = Stage::Instance();
    uikit::PackageRegistry& registry = uikit::PackageRegistry::Instance();
    // The root owns the login tree; these pointers only look into it and dangle once their element
    // is disposed.
    uikit::Component* login = nullptr;
    Element* button = nullptr;
    Element* cover = nullptr;
    int clicks = 0;
};

constexpr Point ButtonCentre{960, 868};

TEST_F(InputPathTest, ABeginAndEndOverTheButtonIsOneClick)
{
    // The hit is the title inside the button, not the button itself. The button still gets its
    // events because they bubble up from the title.
    EXPECT_EQ(stage.HitTest(ButtonCentre), button->asCom()->GetChild("title")) << "the deepest element there";
    EXPECT_TRUE(Touch(TouchEvent::Phase::Begin, ButtonCentre).delivered);
    EXPECT_TRUE(Touch(TouchEvent::Phase::End, ButtonCentre).clicked);
    EXPECT_EQ(clicks, 1);

    struct Case
    {
        const char* name;
        Point end;
        int button;
    };
    // A click needs an end over the element that began and mouse button 0. Each case breaks one of
    // these conditions, while the end event itself must still arrive.
    for (const Case& c : std::vector<Case>{{"end elsewhere", {100, 100}, 0},
                                           {"end on the empty stage", {5000, 5000}, 0},
                                           {"right button", ButtonCentre, 1},
                                           {"middle button", ButtonCentre, 2}})
    {
        int ends = 0;
        // The listener holds references to ends and c, which belong to this round of the loop, so
        // it is removed by its token before the round ends. It counts an event only if the mouse
        // button was passed on unchanged.
        const auto token = button->onTouchEnd().Add([&ends, &c](EventContext& context)
                                                    { ends += context.button == c.button ? 1 : 0; });
        EXPECT_TRUE(Touch(TouchEvent::Phase::Begin, ButtonCentre, 2, c.button).delivered) << c.name;
        const uikit::DispatchResult end = Touch(TouchEvent::Phase::End, c.end, 2, c.button);
        EXPECT_TRUE(end.delivered) << c.name << ": the end reaches the element that began";
        EXPECT_FALSE(end.clicked) << c.name;
        EXPECT_EQ(ends, 1) << c.name;
        button->onTouchEnd().Remove(token);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputPathTest, ACoverTakesTheTouchUnlessItIsUntouchableAndGrayedNeverBlocks)
{
    cover->SetVisible(true);
    Touch(TouchEvent::Phase::Begin, ButtonCentre);
    Touch(TouchEvent::Phase::End, ButtonCentre);
    EXPECT_EQ(clicks, 0) << "a touchable cover takes it";

    // Hit testing passes over an untouchable element and goes on to what lies below it.
    cover->SetTouchable(false);
    Touch(TouchEvent::Phase::Begin, ButtonCentre);
    Touch(TouchEvent::Phase::End, ButtonCentre);
    EXPECT_EQ(clicks, 1) << "an untouchable cover yields";

    cover->SetVisible(false);
    button->SetGrayed(true);
    Touch(TouchEvent::Phase::Begin, ButtonCentre);
    Touch(TouchEvent::Phase::End, ButtonCentre);
    EXPECT_EQ(clicks, 2) << "grayed is only a look";

    // Making the button untouchable takes its title out of hit testing too, so the background
    // behind them is hit.
    button->SetTouchable(false);
    EXPECT_EQ(stage.HitTest(ButtonCentre), login->GetChild("BgLogin"));
}

TEST_F(InputPathTest, TheHigherSortingOrderIsOnTopThenTheLaterSibling)
{
    auto front = std::make_unique<uikit::Image>();
    front->SetName("Front");
    // Covers x 900 to 1000 and y 850 to 950, which includes the button's centre at (960, 868).
    front->SetPosition(900, 850);
    front->SetSize(100, 100);
    Element* added = login->AddChildAt(std::move(front), 0);
    // The hit is a descendant of the button, so the check asks for containment instead of
    // equality.
    EXPECT_TRUE(button->Contains(stage.HitTest(ButtonCentre))) << "an earlier sibling lies below";
    // Sorting order is compared before child order, so the image rises above the button although
    // it stays at index 0.
    added->SetSortingOrder(1);
    EXPECT_EQ(stage.HitTest(ButtonCentre), added);
    // With -1 the login view drops below the dialog, even though the dialog is inserted before it.
    login->SetSortingOrder(-1);
    auto dialog = std::make_unique<uikit::Image>();
    dialog->SetName("Dialog");
    dialog->SetSize(1920, 1080);
    Element* over = root.AddChildAt(std::move(dialog), 0);
    EXPECT_EQ(stage.HitTest(ButtonCentre), over) << "views order by sorting order too";
}

TEST_F(InputPathTest, TheElementThatBeganCapturesItsMovesAndEnd)
{
    std::vector<std::string> seen;
    button->onTouchMove().Add([&seen](EventContext& context)
                              { seen.push_back("move@" + std::to_string(static_cast<int>(context.position.x))); });
    // Listens on the button's ancestor to show the bubbling. The initiator stays the element first
    // hit, the title, however far up the event has climbed.
    login->onTouchMove().Add([&seen](EventContext& context)
                             { seen.push_back(std::string("bubbled from ") + context.initiator->name()); });
    Touch(TouchEvent::Phase::Begin, ButtonCentre, 7);
    // The point (0, 0) is far from the button, yet the move goes to the element that took the
    // begin.
    Touch(TouchEvent::Phase::Move, {0, 0}, 7);
    Touch(TouchEvent::Phase::Move, {10, 0}, 8); // never began: dropped
    EXPECT_EQ(seen, (std::vector<std::string>{"move@0", "bubbled from title"}));

    // Back over the button, the end clicks.
    Touch(TouchEvent::Phase::End, ButtonCentre, 7);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Touch(TouchEvent::Phase::End, ButtonCentre, 7).delivered) << "ended already";

    // A second begin of a live id drops the first touch.
    Touch(TouchEvent::Phase::Begin, ButtonCentre, 3);
    // Touch 3 now belongs to whatever lies at (100, 100), so its end over the button is no click
    // and the count stays at 1.
    Touch(TouchEvent::Phase::Begin, {100, 100}, 3);
    Touch(TouchEvent::Phase::End, ButtonCentre, 3);
    EXPECT_EQ(clicks, 1);

    // A listener may stop the bubbling.
    button->onTouchMove().Add([](EventContext& context) { context.StopPropagation(); });
    seen.clear();
    Touch(TouchEvent::Phase::Begin, ButtonCentre, 4);
    Touch(TouchEvent::Phase::Move, {1, 1}, 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"move@1"}));
}

TEST_F(InputPathTest, AnElementFreedWhileItHoldsATouchGetsNothingMore)
{
    Touch(TouchEvent::Phase::Begin, ButtonCentre, 5);
    // The title that took the touch is freed together with the button. The stage has to forget
    // touch 5, or the next move would go to a freed element.
    button->Dispose();
    EXPECT_FALSE(Touch(TouchEvent::Phase::Move, {1, 1}, 5).delivered);
    EXPECT_FALSE(Touch(TouchEvent::Phase::End, ButtonCentre, 5).delivered);
}

TEST_F(InputPathTest, TheFramesTouchesReachTheRootWithTheContentScaleUndone)
{
    root.SetContentScaleFactor(1.25F);
    root.ApplyContentScaleFactor();
    std::vector<Point> begins;
    login->onTouchBegin().Add([&begins](EventContext& context) { begins.push_back(context.position); });
    engine::Input input;
    // The last argument is the frame a touch belongs to. Latch(1) releases the first touch alone,
    // and the begin and end queued for frame 2 wait for Latch(2).
    input.QueueTouch(1, engine::TouchPhase::Began, {1200, 540}, 0, 1);
    input.QueueTouch(2, engine::TouchPhase::Began, {1200, 1085}, 0, 2);
    input.QueueTouch(2, engine::TouchPhase::Ended, {1200, 1085}, 0, 2);
    input.Latch(1);
    stage.DispatchFrameInput(input);
    ASSERT_EQ(begins.size(), 1U);
    // Screen pixels are divided by the factor: 1200 / 1.25 = 960 and 540 / 1.25 = 432.
    EXPECT_EQ(begins[0], (Point{960, 432}));

    // A touch that begins and ends in one frame clicks (1200, 1085) / 1.25 = the button's centre.
    input.Latch(2);
    stage.DispatchFrameInput(input);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputPathTest, TheStageObjectHandsEachFramesTouchesOn)
{
    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    engine::SceneManager scenes;
    engine::EngineRuntime runtime(driver, scenes);
    stage.gameObject();
    // The begin is queued for frame 2 and the end for frame 3, so two steps give no click and the
    // third completes it.
    driver.GetInput().QueueTouch(1, engine::TouchPhase::Began, {960, 868}, 0, 2);
    driver.GetInput().QueueTouch(1, engine::TouchPhase::Ended, {960, 868}, 0, 3);
    driver.Step(16);
    driver.Step(16);
    EXPECT_EQ(clicks, 0);
    driver.Step(16);
    EXPECT_EQ(clicks, 1);
}

// A form of two inputs and a button.
class FocusTest : public InputPathTest
{
protected:
    // The base setup runs first, since it clears the registry and the root. The form is added
    // after the login view and so lies on top of it.
    void SetUp() override
    {
        InputPathTest::SetUp();
        ASSERT_NE(registry.AddPackageFromBytes("UI/Form", R"({"name":"Form","components":[{"name":"Buy",
            "width":1920,"height":1080,"children":[
            {"kind":"input","name":"TxtInput","x":0,"y":0,"width":400,"height":80,"maxLength":24},
            {"kind":"input","name":"TxtOther","x":0,"y":100,"width":400,"height":80},
            {"kind":"button","name":"BtnAudio","x":500,"y":0,"width":100,"height":100,"mode":"check"},
            {"kind":"button","name":"BtnPlain","x":700,"y":0,"width":100,"height":100}]}]})"),
                  nullptr);
        form = root.AddChild(registry.CreateObject("Form", "Buy"))->asCom();
        input = dynamic_cast<uikit::TextInput*>(form->GetChild("TxtInput"));
        other = dynamic_cast<uikit::TextInput*>(form->GetChild("TxtOther"));
        // Both counters listen to the first input alone; focus lost by the other one does not show
        // up in them.
        input->onFocusOut().Add([this](EventContext&) { ++focusOuts; });
        input->onChanged().Add([this](EventContext&) { ++changes; });
    }

    uikit::Component* form = nullptr;
    uikit::TextInput* input = nullptr;
    uikit::TextInput* other = nullptr;
    int focusOuts = 0;
    int changes = 0;
};

TEST_F(FocusTest, ABeginOnAnInputFocusesItAndFocusLeavingRaisesFocusOutOnce)
{
    Touch(TouchEvent::Phase::Begin, {10, 10});
    Touch(TouchEvent::Phase::End, {10, 10});
    EXPECT_EQ(root.focus(), input);
    Touch(TouchEvent::Phase::Begin, {10, 10});
    EXPECT_EQ(focusOuts, 0) << "still the same input";

    // The point (10, 110) lies in the second input, which spans y 100 to 180. Focus moves straight
    // over, and the first input hears of its loss once.
    Touch(TouchEvent::Phase::Begin, {10, 110});
    EXPECT_EQ(root.focus(), other);
    EXPECT_EQ(focusOuts, 1);

    root.SetFocus(input);
    Touch(TouchEvent::Phase::Begin, {5000, 5000}); // the empty stage
    EXPECT_EQ(root.focus(), nullptr);
    EXPECT_EQ(focusOuts, 2);

    root.SetFocus(input);
    // The point (750, 50) lies on BtnPlain. A begin on something that is not an input takes the
    // focus away just as the empty stage does.
    Touch(TouchEvent::Phase::Begin, {750, 50}); // a button
    EXPECT_EQ(focusOuts, 3);

    root.SetFocus(input);
    root.FocusOut();
    // Nothing has the focus any more, so the second call raises no event.
    root.FocusOut();
    EXPECT_EQ(focusOuts, 4);
}

TEST_F(FocusTest, AHiddenOrFreedFocusIsLostSilently)
{
    root.SetFocus(input);
    // Hiding the form is enough, as an input inside a hidden parent can not keep the focus.
    // Showing the form again does not bring the focus back, so FocusOut finds nothing to report.
    form->SetVisible(false);
    EXPECT_EQ(root.focus(), nullptr);
    form->SetVisible(true);
    root.FocusOut();
    EXPECT_EQ(focusOuts, 0);

    root.SetFocus(other);
    int otherOuts = 0;
    other->onFocusOut().Add([&otherOuts](EventContext&) { ++otherOuts; });
    // The focused input is freed here. The SetFocus that follows must neither raise its focus-out
    // event nor touch the freed element.
    other->Dispose();
    root.SetFocus(input);
    EXPECT_EQ(otherOuts, 0);
    EXPECT_EQ(root.focus(), input);
}

TEST_F(FocusTest, TypingChangesTheFocusedInputOneCodePointAtATime)
{
    root.SetFocus(input);
    root.InputText("12");
    EXPECT_EQ(input->text(), "12");
    // Two characters arrive in one call but count as two changes, one per code point.
    EXPECT_EQ(changes, 2);
    input->SetText("");
    EXPECT_EQ(changes, 2) << "setting the text in code is no change by typing";

    root.InputText(std::string(30, 'x'));
    EXPECT_EQ(input->text(), std::string(24, 'x'));
    // Of the 30 characters 24 fit the maxLength of the form, and the refused ones raise no change:
    // 2 + 24 = 26.
    EXPECT_EQ(changes, 26);

    input->SetText("a\xC3\xA9"); // "aé"
    // Removes the last code point with both of its bytes; cutting a single byte would leave broken
    // UTF-8. Three deletions meet two code points, so the count rises by two, from 26 to 28.
    root.DeleteBackward();
    EXPECT_EQ(input->text(), "a");
    root.DeleteBackward();
    root.DeleteBackward();
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(changes, 28);

    input->SetMaxLength(3);
    root.InputText("\xC3\xA9\xFFz!"); // é, a bad byte, z, then one too many
    // The invalid byte becomes the replacement character U+FFFD, written EF BF BD. The limit
    // counts code points, not bytes: these three take 2 + 3 + 1 = 6 bytes, and the "!" no longer
    // fits.
    EXPECT_EQ(input->text(), "\xC3\xA9\xEF\xBF\xBDz");
    EXPECT_EQ(input->CodePointCount(), 3U);

    root.FocusOut();
    root.InputText("q");
    EXPECT_EQ(input->CodePointCount(), 3U) << "no focused input, nothing typed";
}

TEST_F(FocusTest, ACheckButtonFlipsPerClickBeforeItsClickListeners)
{
    auto* audio = dynamic_cast<uikit::Button*>(form->GetChild("BtnAudio"));
    std::vector<std::string> seen;
    // The listeners record the state at the moment they run, which proves the order: the button
    // flips, then reports the change, then the click. Three clicks from off give on, off, on,
    // whether they come from the helper or from the button's own method.
    audio->onChanged().Add([&](EventContext&) { seen.push_back(audio->selected() ? "changed on" : "changed off"); });
    audio->onClick().Add([&](EventContext&) { seen.push_back(audio->selected() ? "click on" : "click off"); });
    EXPECT_TRUE(uikit::Click(*audio));
    EXPECT_TRUE(uikit::Click(*audio));
    audio->Click();
    EXPECT_EQ(seen, (std::vector<std::string>{"changed on", "click on", "changed off", "click off", "changed on",
                                              "click on"}));

    audio->SetSelected(false);
    audio->SetChangeStateOnClick(false);
    // Cleared after SetSelected, so that the comparison covers nothing but the click. With state
    // change turned off, the click still arrives but the button neither flips nor reports a
    // change.
    seen.clear();
    uikit::Click(*audio);
    EXPECT_FALSE(audio->selected());
    EXPECT_EQ(seen, (std::vector<std::string>{"click off"}));

    auto* plain = dynamic_cast<uikit::Button*>(form->GetChild("BtnPlain"));
    uikit::Click(*plain);
    EXPECT_FALSE(plain->selected()) << "a common button does not toggle";
}

TEST_F(FocusTest, APageControllerReportsEachChange)
{
    uikit::StateController& tabs = form->AddController("tab", {"a", "b", "c"}, 0);
    int changed = 0;
    tabs.onChanged.Add([&changed] { ++changed; });
    tabs.SetSelectedIndex(2);
    tabs.SetSelectedIndex(2);
    tabs.SetSelectedIndex(7);
    tabs.SetSelectedIndex(0);
    // Two calls change the page, 0 to 2 and 2 to 0. Selecting the current page again or the
    // missing page 7 reports nothing.
    EXPECT_EQ(changed, 2);
}

TEST_F(FocusTest, HelpersFindByDottedNamesFromTheTopView)
{
    EXPECT_EQ(uikit::FindByPath("TxtInput"), input) << "the form lies above the login view";
    EXPECT_EQ(uikit::FindByPath("BtnLogin"), button) << "then the views below";
    // A dot steps down into a named child, and a number in brackets picks a child by its index,
    // counted from zero.
    auto* list = dynamic_cast<uikit::List*>(uikit::FindByPath("ComWallet.ListWallet"));
    ASSERT_NE(list, nullptr);
    list->AddItemFromPool();
    list->AddItemFromPool();
    EXPECT_EQ(uikit::FindByPath("ComWallet.ListWallet[1]"), list->GetChildAt(1));
    EXPECT_EQ(uikit::FindByPath("ComWallet.ListWallet[1].TxtName"), list->GetChildAt(1)->asCom()->GetChild("TxtName"));
    // A path has to resolve in full, with no fallback to the part that matched. The list has two
    // rows, so [2] is just past the end, and "title" is a text field that has no children to
    // search.
    for (const char* missing : {"", "Nope", "ComWallet.", ".ListWallet", "ComWallet.ListWallet[2]",
                                "ComWallet.ListWallet[x]", "ComWallet.ListWallet[1", "BtnLogin.title.more"})
    {
        EXPECT_EQ(uikit::FindByPath(missing), nullptr) << missing;
    }
    form->SetVisible(false);
    EXPECT_EQ(uikit::FindByPath("TxtInput"), nullptr) << "hidden views are passed over";
}

TEST_F(FocusTest, HelpersActAsAUserWould)
{
    form->SetVisible(false);
    // The form lies above the login view, so it is hidden before the helper clicks the button.
    EXPECT_TRUE(uikit::Click("BtnLogin"));
    EXPECT_EQ(clicks, 1);
    cover->SetVisible(true);
    // The button is found, but the helper clicks by way of the touch path, so an element lying
    // over the target makes it return false.
    EXPECT_FALSE(uikit::Click("BtnLogin")) << "the cover takes it";
    EXPECT_FALSE(uikit::Click("Nope"));
    form->SetVisible(true);

    // Type gives the input the focus and then types, and the focus stays there until FocusOut or
    // another element takes it.
    EXPECT_TRUE(uikit::Type("TxtInput", "42"));
    EXPECT_EQ(input->text(), "42");
    EXPECT_EQ(root.focus(), input);
    EXPECT_FALSE(uikit::Type("BtnAudio", "x")) << "no input";
    EXPECT_TRUE(uikit::FocusOut("TxtInput"));
    EXPECT_EQ(focusOuts, 1);
    EXPECT_EQ(root.focus(), nullptr);
    input->SetVisible(false);
    EXPECT_FALSE(uikit::FocusOut(*input)) << "a hidden input can not hold the focus";
    EXPECT_EQ(focusOuts, 1);
}

} // namespace
