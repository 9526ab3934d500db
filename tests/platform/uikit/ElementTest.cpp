/*
 * Exercises element trees built in memory, without packages or touches: child order and ownership,
 * positions, and the named children through which buttons show their title and icon. It also
 * covers list rows, which come from a factory the first time and from a pool afterwards, and
 * controllers and transitions added by hand. A parent owns its children through unique_ptr, so the
 * raw pointers the tests keep are valid as long as some owner holds the element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/Label.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextField.hpp"

namespace
{

// Returns an element that has no parent yet, ready to be moved into AddChild. AddChild hands back
// a plain Element pointer, hence the casts where a test needs the concrete type.
template <class T>
std::unique_ptr<T> Named(const std::string& name)
{
    auto element = std::make_unique<T>();
    element->SetName(name);
    return element;
}

TEST(uikit_Element, ChildrenAreOrderedAndFoundByName)
{
    uikit::Component com;
    com.AddChild(Named<uikit::Image>("a"));
    com.AddChildAt(Named<uikit::Image>("b"), 0);
    com.AddChild(Named<uikit::Image>("a"));
    ASSERT_EQ(com.numChildren(), 3u);
    EXPECT_EQ(com.GetChildAt(0)->name(), "b");
    // The order is now b, a, a. With a duplicate name the first match in child order wins, which
    // is index 1.
    EXPECT_EQ(com.GetChild("a"), com.GetChildAt(1));
    EXPECT_EQ(com.GetChild("missing"), nullptr);
    EXPECT_EQ(com.GetChildAt(3), nullptr);
    EXPECT_EQ(com.GetChildAt(1)->parent(), &com);
}

TEST(uikit_Element, DisposeDetachesAndFrees)
{
    uikit::Component com;
    auto* child = static_cast<uikit::Component*>(com.AddChild(Named<uikit::Component>("child")));
    child->AddChild(Named<uikit::Image>("grandchild"));
    // Dispose takes the child out of its parent and frees it along with the grandchild, so the
    // child pointer must not be used after this line.
    child->Dispose();
    EXPECT_EQ(com.numChildren(), 0u);

    // Moving a child to another parent hands over ownership.
    uikit::Component other;
    uikit::Element* moved = com.AddChild(Named<uikit::Image>("moved"));
    // RemoveChild returns the owning pointer and AddChild takes it over, so the element is never
    // freed on the way and the raw pointer stays good.
    other.AddChild(com.RemoveChild(moved));
    EXPECT_EQ(moved->parent(), &other);
    EXPECT_EQ(com.RemoveChild(moved), nullptr);

    // Without a parent, dispose only marks; the holder frees.
    auto loose = Named<uikit::Image>("loose");
    loose->Dispose();
    EXPECT_TRUE(loose->isDisposed());
}

TEST(uikit_Element, LocalAndGlobalPositionsAddUpTheAncestors)
{
    uikit::Component outer;
    outer.SetPosition(100, 50);
    auto* inner = static_cast<uikit::Component*>(outer.AddChild(Named<uikit::Component>("inner")));
    inner->SetPosition(10, 20);
    // x is 100 + 10 + 1 = 111 and y is 50 + 20 + 2 = 72. GlobalToLocal subtracts the same offsets.
    EXPECT_EQ(inner->LocalToGlobal({1, 2}), (uikit::Point{111, 72}));
    EXPECT_EQ(inner->GlobalToLocal({111, 72}), (uikit::Point{1, 2}));
}

TEST(uikit_Element, AsComponentOnlyForContainers)
{
    uikit::Button button;
    uikit::Label label;
    uikit::List list;
    uikit::TextField text;
    EXPECT_EQ(button.asCom(), &button);
    EXPECT_EQ(label.asCom(), &label);
    EXPECT_EQ(list.asCom(), &list);
    // A text field is an element but no container, so callers of asCom must be ready for null.
    EXPECT_EQ(text.asCom(), nullptr);
}

TEST(uikit_Element, ButtonTitleShowsInItsTitleField)
{
    uikit::Button button;
    button.SetTitle("before");
    // Setting a title without a child named "title" is allowed; once such a field exists, the next
    // SetTitle writes into it.
    EXPECT_EQ(button.GetTextField(), nullptr);
    auto* field = static_cast<uikit::TextField*>(button.AddChild(Named<uikit::TextField>("title")));
    button.SetTitle("Buy");
    EXPECT_EQ(button.title(), "Buy");
    EXPECT_EQ(field->text(), "Buy");
}

TEST(uikit_Element, ListReusesPooledRows)
{
    uikit::List list;
    int made = 0;
    // The counter goes up per factory call, which tells a newly made row from a reused one.
    list.SetItemFactory(
        [&made]
        {
            ++made;
            return Named<uikit::Component>("row");
        });
    uikit::Element* first = list.AddItemFromPool();
    list.AddItemFromPool();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(list.RemoveChildToPool(first));
    // The row has already left the list, so a second return is refused and it can not enter the
    // pool twice.
    EXPECT_FALSE(list.RemoveChildToPool(first));
    EXPECT_EQ(list.AddItemFromPool(), first);
    EXPECT_EQ(made, 2);
    list.RemoveChildrenToPool();
    EXPECT_EQ(list.numItems(), 0u);
    EXPECT_EQ(list.poolSize(), 2u);
}

TEST(uikit_Element, AVirtualListDrawsEveryRowByIndexAndReusesThePool)
{
    uikit::List list;
    int made = 0;
    list.SetItemFactory(
        [&made]
        {
            ++made;
            return Named<uikit::Button>("row");
        });
    std::vector<std::string> data = {"a", "b", "c"};
    std::vector<int> drawn;
    // The renderer reads data by reference, so a test changes the vector first and then calls
    // SetNumItems to have rows drawn from the new content.
    list.SetItemRenderer(
        [&](int index, uikit::Element* item)
        {
            drawn.push_back(index);
            static_cast<uikit::Button*>(item)->SetTitle(data[static_cast<std::size_t>(index)]);
        });
    list.SetNumItems(3);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(static_cast<uikit::Button*>(list.GetChildAt(2))->title(), "c");
    list.GetChildAt(0)->SetSize(10, 30);
    list.GetChildAt(1)->SetSize(10, 20);

    // Fewer rows: the rest go to the pool, the kept ones are drawn again from the new data.
    data = {"z"};
    drawn.clear();
    list.SetNumItems(1);
    EXPECT_EQ(drawn, (std::vector<int>{0}));
    EXPECT_EQ(list.numItems(), 1u);
    EXPECT_EQ(list.poolSize(), 2u);
    EXPECT_EQ(static_cast<uikit::Button*>(list.GetChildAt(0))->title(), "z");
    data = {"x", "y", "w"};
    list.SetNumItems(3);
    EXPECT_EQ(made, 3) << "rows come back from the pool";
    // Row 0 is 30 high, so row 1 starts at 30. The row that comes back at index 1 still has its
    // height of 20, so row 2 starts at 30 + 20 = 50.
    EXPECT_EQ(list.GetChildAt(1)->y(), 30.0F) << "one column: each row below the one before";
    EXPECT_EQ(list.GetChildAt(2)->y(), 50.0F);
    list.SetNumItems(0);
    EXPECT_EQ(list.numItems(), 0u);

    // Without a factory no row can be made: the list stays short and nothing is drawn beyond it.
    uikit::List bare;
    bare.SetItemRenderer([&](int, uikit::Element*) { ADD_FAILURE() << "no row to draw"; });
    bare.SetNumItems(4);
    EXPECT_EQ(bare.numItems(), 0u);
}

TEST(uikit_Element, AButtonIconShowsInItsIconLoader)
{
    uikit::Button button;
    button.SetIcon("ui://Main/tp");
    EXPECT_EQ(button.icon(), "ui://Main/tp") << "kept without a loader";
    button.AddChild(Named<uikit::Loader>("icon"));
    button.SetIcon("ui://Main/metamask");
    EXPECT_EQ(dynamic_cast<uikit::Loader&>(*button.GetChild("icon")).url(), "ui://Main/metamask");
}

TEST(uikit_Element, StateControllerIgnoresPagesItDoesNotHave)
{
    uikit::Component com;
    uikit::StateController& controller = com.AddController("c1", {"off", "on"}, 1);
    EXPECT_EQ(com.GetController("c1"), &controller);
    EXPECT_EQ(controller.selectedPage(), "on");
    // There are two pages, so 5 and -1 are both out of range and the starting index of 1 stays.
    controller.SetSelectedIndex(5);
    controller.SetSelectedIndex(-1);
    EXPECT_EQ(controller.selectedIndex(), 1);
    uikit::Transition& transition = com.AddTransition("t0");
    EXPECT_EQ(com.GetTransition("t0"), &transition);
    transition.Play();
    EXPECT_TRUE(transition.playing());
    transition.Stop();
    EXPECT_FALSE(transition.playing());
}

TEST(uikit_Element, FullScreenTakesTheRootSize)
{
    // The root is shared, so it is reset before its size serves as the expected value.
    uikit::Root::Instance().ResetForTests();
    uikit::Image image;
    image.SetPosition(5, 5);
    image.MakeFullScreen();
    EXPECT_EQ(image.x(), 0);
    EXPECT_EQ(image.width(), uikit::Root::Instance().width());
    EXPECT_EQ(image.height(), uikit::Root::Instance().height());
}

} // namespace
