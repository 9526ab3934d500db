/*
 * Checks a list of shared pointers against its rules for searching, bounds, sorting and
 * enumeration. Elements compare by what they point to when the type allows it and by identity
 * otherwise, and null is an allowed element that sorts first. Arguments out of range throw and
 * leave the list as it was. A change to the list makes enumerators taken earlier fail, even when
 * the change removed nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/ui/ListView.hpp"

namespace
{

using Item = std::shared_ptr<std::string>;
using List = kest::ListView<std::string>;

// Each call makes a new object, so a match in the tests can only come from equal text, not from
// the same pointer.
Item S(const char* text)
{
    return std::make_shared<std::string>(text);
}

// Null elements show as a dash, so their places stay visible in the expected strings.
std::string Joined(const List& list)
{
    std::string out;
    for (const Item& item : list)
    {
        out += item ? *item : std::string("-");
    }
    return out;
}

struct ByLength final : mox::IComparer<Item>
{
    // The sizes are cast before subtracting, since an unsigned difference would wrap. Both
    // elements must be non-null.
    int Compare(const Item& x, const Item& y) const override
    {
        return static_cast<int>(x->size()) - static_cast<int>(y->size());
    }
};

TEST(ListView, BuiltFromASequenceEnumeratesInOrderAndReverses)
{
    List list(std::vector<Item>{S("a"), S("b"), S("c")});
    EXPECT_EQ(Joined(list), "abc");
    list.Reverse();
    EXPECT_EQ(Joined(list), "cba");
    EXPECT_EQ(*list[0], "c");
    EXPECT_EQ(list.Count(), 3);
}

TEST(ListView, ListOperationsAsTheListDefinesThem)
{
    List list{S("a"), S("b"), nullptr, S("b")};
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list.IndexOf(S("b")), 1);
    EXPECT_EQ(list.LastIndexOf(S("b")), 3);
    EXPECT_EQ(list.IndexOf(nullptr), 2);
    EXPECT_FALSE(list.Contains(S("z")));
    // Removes the first match only: a, b, null, b becomes a, null, b.
    EXPECT_TRUE(list.Remove(S("b")));
    EXPECT_EQ(Joined(list), "a-b");
    // An index equal to the count is allowed and appends.
    list.Insert(3, S("d"));
    list.Insert(0, S("0"));
    list.Set(2, S("x"));
    EXPECT_EQ(Joined(list), "0axbd");
    list.RemoveRange(1, 2);
    list.RemoveAt(0);
    EXPECT_EQ(Joined(list), "bd");
    // The list is its own source here; only the elements it had at the start are to be added.
    list.AddRange(list);
    EXPECT_EQ(Joined(list), "bdbd");

    struct Bad
    {
        const char* what;
        std::function<void()> call;
    };
    // The list has four elements, so 4 is the first bad index for reading but still a good one for
    // inserting. A range of 3 from index 2 would end at 5.
    const std::vector<Bad> bad = {
        {"read past the end", [&] { (void)list[4]; }},        {"negative read", [&] { (void)list[-1]; }},
        {"write past the end", [&] { list.Set(4, S("q")); }}, {"insert beyond count", [&] { list.Insert(5, S("q")); }},
        {"remove past the end", [&] { list.RemoveAt(4); }},   {"range too long", [&] { list.RemoveRange(2, 3); }},
        {"negative count", [&] { list.RemoveRange(0, -1); }}, {"negative capacity", [] { List negative(-1); }},
    };
    for (const Bad& b : bad)
    {
        EXPECT_THROW(b.call(), mox::ArgumentOutOfRange) << b.what;
    }
    EXPECT_EQ(Joined(list), "bdbd");
}

TEST(ListView, SortsByDefaultByComparerAndByComparison)
{
    List list{S("pear"), nullptr, S("fig"), S("banana")};
    list.Sort();
    EXPECT_EQ(Joined(list), "-bananafigpear");

    // ByLength dereferences both sides, so the null has to go before that sort.
    list.RemoveAt(0);
    const ByLength byLength;
    list.Sort(byLength);
    EXPECT_EQ(Joined(list), "figpearbanana");
    EXPECT_EQ(list.BinarySearch(S("abcd"), &byLength), 1);
    // A miss gives the complement of the place to insert at: length 2 comes before all, so ~0,
    // which is -1.
    EXPECT_EQ(list.BinarySearch(S("ab"), &byLength), ~0);
    // Length 7 comes after all three elements: ~3, which is -4.
    EXPECT_EQ(list.BinarySearch(S("zzzzzzz"), &byLength), ~3);

    list.Sort(List::Comparison([](const Item& x, const Item& y) { return y->compare(*x); }));
    EXPECT_EQ(Joined(list), "pearfigbanana");
    // The search needs the list sorted in the order it compares by, so the default order is
    // restored first.
    list.Sort();
    EXPECT_EQ(list.BinarySearch(S("fig"), nullptr), 1);
    EXPECT_EQ(list.BinarySearch(S("cherry"), nullptr), ~1);
}

TEST(ListView, AThrowingComparisonLeavesTheListAsItWas)
{
    List list{S("b"), S("a"), S("c")};
    EXPECT_THROW(list.Sort(List::Comparison([](const Item&, const Item&) -> int { throw mox::InvalidOperation(); })),
                 mox::InvalidOperation);
    EXPECT_EQ(Joined(list), "bac");
    int calls = 0;
    // The answers cycle through -1, 0 and 1 whatever the elements are. The resulting order is
    // open, but no element may be lost.
    list.Sort(List::Comparison([&calls](const Item&, const Item&) { return (calls++ % 3) - 1; }));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Contains(S("a")) && list.Contains(S("b")) && list.Contains(S("c")));
}

// Has neither an equality nor an ordering operator.
struct Opaque
{
    int id = 0;
};

TEST(ListView, ElementsWithoutOrderOrEqualityUseIdentity)
{
    kest::ListView<Opaque> list;
    auto one = std::make_shared<Opaque>(Opaque{1});
    list.Add(one);
    EXPECT_TRUE(list.Contains(one));
    EXPECT_FALSE(list.Contains(std::make_shared<Opaque>(Opaque{1})));
    EXPECT_NO_THROW(list.Sort()); // nothing to compare
    list.Add(std::make_shared<Opaque>(Opaque{2}));
    // With two elements a comparison is needed, and the type has none.
    EXPECT_THROW(list.Sort(), mox::InvalidOperation);
}

TEST(ListView, EnumeratorFailsAfterAChangeAndResetFailsAfterDispose)
{
    List list{S("a"), S("b")};
    auto enumerator = list.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(*enumerator.Current(), "a");
    list.Add(S("c"));
    EXPECT_THROW(enumerator.MoveNext(), mox::InvalidOperation);
    EXPECT_THROW(enumerator.Reset(), mox::InvalidOperation);

    List empty;
    auto walker = empty.GetEnumerator();
    empty.Clear(); // clearing an empty list still counts as a change
    EXPECT_THROW(walker.MoveNext(), mox::InvalidOperation);
    EXPECT_EQ(empty.Count(), 0);

    auto fresh = list.GetEnumerator();
    while (fresh.MoveNext())
    {
    }
    // Past the end Current is null, and Reset starts again from the first element.
    EXPECT_EQ(fresh.Current(), nullptr);
    fresh.Reset();
    ASSERT_TRUE(fresh.MoveNext());
    EXPECT_EQ(*fresh.Current(), "a");
    fresh.Dispose();
    EXPECT_THROW(fresh.Reset(), mox::InvalidOperation);

    // A range-for makes the same check: after the removal, the step to the next element throws.
    EXPECT_THROW(
        {
            for (const Item& item : list)
            {
                if (*item == "a")
                {
                    list.RemoveAt(0);
                }
            }
        },
        mox::InvalidOperation);
}

} // namespace
