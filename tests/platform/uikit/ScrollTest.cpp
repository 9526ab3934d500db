// Scrolling containers: dragged by a touch, turned by the wheel, their content hit where it has been moved to.
#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/List.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/UiScript.hpp"

namespace
{

using uikit::Point;
using uikit::Stage;
using uikit::TouchEvent;

// A column of ten 40-high rows in a 100-high scrolling list at (50, 50): 300 to scroll. Beside it a strip of rows
// side by side that scrolls only across.
constexpr const char* Package = R"({"name":"S","components":[
    {"name":"Form","children":[
        {"kind":"list","name":"Rows","x":50,"y":50,"width":100,"height":100,"overflow":"scroll","item":"Row"},
        {"kind":"list","name":"Strip","x":300,"y":50,"width":100,"height":40,"overflow":"scroll","item":"Row",
         "layout":"row"},
        {"kind":"list","name":"Still","x":500,"y":50,"width":100,"height":100,"overflow":"hidden","item":"Row"}]},
    {"name":"Row","kind":"button","width":100,"height":40}]})";

// Puts the form on the shared root, fills each list with ten rows and counts row clicks on the
// first list. Tests act through the stage, as real input would, and read the scroll positions
// back.
class ScrollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::Screen::SetSize(1920, 1080);
        root.ResetForTests();
        // The stage is shared between tests, so a touch left down by an earlier one must not carry
        // over into this one.
        stage.ReleaseTouches();
        registry.RemoveAllPackages();
        ASSERT_NE(registry.AddPackageFromBytes("UI/S", Package), nullptr);
        auto* form = root.AddChild(registry.CreateObject("S", "Form"))->asCom();
        rows = static_cast<uikit::List*>(form->GetChild("Rows"));
        strip = static_cast<uikit::List*>(form->GetChild("Strip"));
        still = static_cast<uikit::List*>(form->GetChild("Still"));
        for (uikit::List* list : {rows, strip, still})
        {
            list->SetNumItems(10);
        }
        rows->onClickItem().Add([this](uikit::Element*) { ++clicks; });
    }
    void TearDown() override
    {
        // The lists hold a listener that captures this fixture, so the elements have to leave the
        // shared root before the fixture is destroyed.
        root.ResetForTests();
        stage.ReleaseTouches();
        registry.RemoveAllPackages();
    }

    // Sends one step of a touch. Only phase and point vary, so successive calls continue the same
    // touch.
    void Touch(TouchEvent::Phase phase, Point at) { stage.Dispatch(TouchEvent{phase, 1, 0, at}); }

    uikit::Root& root = uikit::Root::Instance();
    Stage& stage = Stage::Instance();
    uikit::PackageRegistry& registry = uikit::PackageRegistry::Instance();
    // Owned by the form below the root; valid until the root is reset.
    uikit::List* rows = nullptr;
    uikit::List* strip = nullptr;
    uikit::List* still = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, ADragMovesTheContentWithThePointerAndClicksNothing)
{
    // Ten rows of 40 are 400 high, and the list shows 100 of them.
    EXPECT_EQ(rows->maxScrollY(), 300);
    EXPECT_EQ(rows->maxScrollX(), 0);
    Touch(TouchEvent::Phase::Begin, {100, 70});
    // 3 across and 4 up is a distance of 5, still too short to count as a drag.
    Touch(TouchEvent::Phase::Move, {103, 66});
    EXPECT_EQ(rows->scrollY(), 0) << "a move shorter than the drag distance leaves the content";
    Touch(TouchEvent::Phase::Move, {130, 30});
    // From y 70 to y 30 is 40. Counted from the last move, at y 66, it would be 36.
    EXPECT_EQ(rows->scrollY(), 40) << "from where the touch came down";
    EXPECT_EQ(rows->scrollX(), 0) << "the content does not overflow across";
    // The pointer has gone up 1070, but the position stops at the maximum of 300.
    Touch(TouchEvent::Phase::Move, {100, -1000});
    EXPECT_EQ(rows->scrollY(), 300) << "held inside the content";
    Touch(TouchEvent::Phase::End, {100, -1000});
    EXPECT_EQ(clicks, 0);

    // Back over the row it began on: a dragged touch still clicks nothing.
    Touch(TouchEvent::Phase::Begin, {100, 70});
    // 430 down from a position of 300 would be -130, so it stops at 0.
    Touch(TouchEvent::Phase::Move, {100, 500});
    EXPECT_EQ(rows->scrollY(), 0);
    Touch(TouchEvent::Phase::Move, {100, 70});
    Touch(TouchEvent::Phase::End, {100, 70});
    EXPECT_EQ(clicks, 0);

    // A touch that does not drag clicks the row that is now under it; a container that only clips never moves.
    rows->SetScrollPos(0, 300);
    Touch(TouchEvent::Phase::Begin, {100, 70});
    Touch(TouchEvent::Phase::End, {100, 70});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rows->selectedIndex(), 8) << "content y 320 is the ninth row";
    // This list holds ten rows as well, so it does have content to move, but its overflow is
    // "hidden", not "scroll".
    Touch(TouchEvent::Phase::Begin, {550, 70});
    Touch(TouchEvent::Phase::Move, {550, 0});
    Touch(TouchEvent::Phase::End, {550, 0});
    EXPECT_EQ(still->scrollY(), 0);
    EXPECT_FALSE(still->SetScrollPos(0, 10));
}

TEST_F(ScrollTest, ScrolledOutRowsAreNotHitOutsideTheirContainer)
{
    rows->SetScrollPos(0, 40);
    // Row 0 now lies at y 10 to 50, above the list, where nothing of the list may be touched.
    EXPECT_EQ(stage.HitTest({100, 30}), nullptr);
    // The point is 5 below the list's top, so with 40 scrolled it meets content y 45, inside row
    // 1, which spans 40 to 80.
    EXPECT_EQ(stage.HitTest({100, 55}), rows->GetChildAt(1));
    EXPECT_EQ(rows->GetChildAt(1)->LocalToGlobal({0, 0}), (Point{50, 50}));
    // Content y would be 160 - 50 + 40 = 150, inside row 3, but the list ends at y 150 on the
    // stage.
    EXPECT_EQ(stage.HitTest({100, 160}), nullptr) << "below it the rows go on, clipped";
}

TEST_F(ScrollTest, TheWheelScrollsThePaneUnderThePoint)
{
    // One turn of the wheel and the positions expected after it. The cases build on each other,
    // since nothing is reset between them.
    struct Case
    {
        const char* what;
        Point at;
        float dx;
        float dy;
        // Whether Wheel reports that something moved; false at the end of a pane too.
        bool moved;
        float rowsY;
        float stripX;
    };
    // One step moves 48. From 48, a turn of -2.5 adds 120 and gives 168, one step back gives 120,
    // and ten steps back stop at 0. In the strip a dy of -1 gives 48 across and a dx of 2 adds 96,
    // making 144. Negative dy and positive dx both go forward.
    const Case cases[] = {
        {"turned towards the user: down", {100, 100}, 0, -1, true, 48, 0},
        {"two and a half more", {100, 100}, 0, -2.5F, true, 168, 0},
        {"away: back up", {100, 100}, 0, 1, true, 120, 0},
        {"far away: to the top", {100, 100}, 0, 10, true, 0, 0},
        {"at the top already", {100, 100}, 0, 1, false, 0, 0},
        {"outside every pane", {10, 10}, 0, -1, false, 0, 0},
        {"a strip takes turns across", {350, 60}, 0, -1, true, 0, 48},
        {"and the wheel's own across", {350, 60}, 2, 0, true, 0, 144},
        {"a pane that only clips", {550, 100}, 0, -1, false, 0, 144},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(stage.Wheel(c.at, c.dx, c.dy), c.moved) << c.what;
        EXPECT_EQ(rows->scrollY(), c.rowsY) << c.what;
        EXPECT_EQ(strip->scrollX(), c.stripX) << c.what;
    }
}

TEST_F(ScrollTest, ListsScrollARowIntoViewAndStayInsideTheirRows)
{
    // Row 9 starts at 360, beyond the maximum of 300.
    rows->ScrollToView(9);
    EXPECT_EQ(rows->scrollY(), 300) << "the last row cannot be the first shown";
    rows->ScrollToView(2);
    EXPECT_EQ(rows->scrollY(), 80);
    // Three rows are 120 high, which leaves 20 to scroll, so the old position of 80 is pulled
    // back.
    rows->SetNumItems(3);
    EXPECT_EQ(rows->scrollY(), 20) << "fewer rows reach less far";
    rows->RemoveChildrenToPool();
    EXPECT_EQ(rows->scrollY(), 0);
}

TEST_F(ScrollTest, ScriptedWheelAndDragLinesScroll)
{
    uikit::UiScript script;
    std::string error;
    // The wheel's -2 scrolls 2 * 48 = 96, and the drag from y 140 to y 100 adds 40, giving 136.
    // The last line loads although "x" is no number, because that is found out only when the line
    // runs.
    ASSERT_TRUE(script.Load("1:wheel:100,100:-2\n"
                            "2:down:100,140\n2:move:100,100\n2:up:100,100\n"
                            "3:wheel:350,60:1,0\n"
                            "4:wheel:100,100:x\n",
                            "s.txt", error))
        << error;
    std::string failure;
    ASSERT_TRUE(script.RunFrame(1, failure)) << failure;
    EXPECT_EQ(rows->scrollY(), 96);
    ASSERT_TRUE(script.RunFrame(2, failure)) << failure;
    EXPECT_EQ(rows->scrollY(), 136);
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(script.RunFrame(3, failure)) << failure;
    EXPECT_EQ(strip->scrollX(), 48);
    EXPECT_FALSE(script.RunFrame(4, failure));
    EXPECT_NE(failure.find("line 6: wheel 100,100 failed"), std::string::npos) << failure;
}

} // namespace
