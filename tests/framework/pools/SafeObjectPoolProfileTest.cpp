/*
 * Checks the bookkeeping of the object pools: new, reused and recycled counts per type, the leak
 * section with allocation stacks, and the report written to disk. The tests take and release items
 * in a fixed order and compare the profile's text with counts worked out by hand. Exact figures
 * hold because the counts belong to a type and live as long as the process, so a type's earlier
 * use would show up in them. Items are given back before a test ends, which keeps later balance
 * checks even.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/TypeName.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "framework/pools/SafeObjectPoolProfile.hpp"
#include "tests/support/PoolBalance.hpp"
#include <unistd.h>

namespace
{

struct Balanced : client::SafePooledObject
{
    MOX_TYPE_NAME(Balanced, "Tests.Profile.Balanced")
};

// Used through pool 2 by the leak test and through pool 3 by the balance test; both release their
// item at the end.
struct Leaky : client::SafePooledObject
{
    MOX_TYPE_NAME(Leaky, "Tests.Profile.Leaky")
};

struct Many : client::SafePooledObject
{
    MOX_TYPE_NAME(Many, "Tests.Profile.Many")
};

TEST(SafeObjectPoolProfileTest, ThreeNewTwoReusedFiveRecycledIsBalanced)
{
    using Pool = client::SafeObjectPool<Balanced>;
    // All three are taken before one is released, which forces three new items; releasing in
    // between would turn some into reuses.
    std::vector<Balanced*> items{Pool::Get(), Pool::Get(), Pool::Get()};
    for (Balanced* item : items)
    {
        item->Release();
    }
    Balanced* a = Pool::Get();
    Balanced* b = Pool::Get();
    a->Release();
    b->Release();

    client::TypeProfile& profile = client::SafeObjectPoolProfile::GetProfile<Balanced>();
    // Diff is new plus reused minus recycled: 3 + 2 - 5 = 0.
    EXPECT_EQ(profile.Diff(), 0);
    EXPECT_EQ(profile.ToString(), "3(New) + 2(Reuse) = 5(Recycle)");
    const std::string status = client::SafeObjectPoolProfile::Status();
    // rfind with position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(status.rfind("===========SafeObjectPoolProfile===========\n", 0), 0U);
    // Count is the number of free items, 3 here, since all that were made are back. The newline in
    // front pins the entry to the start of a line.
    EXPECT_NE(status.find("\nTests.Profile.Balanced 3(New) + 2(Reuse) = 5(Recycle) Count: 3\n"), std::string::npos);
    EXPECT_EQ(status.find("[OBJECT LEAK] Tests.Profile.Balanced"), std::string::npos);
}

TEST(SafeObjectPoolProfileTest, AnItemNotGivenBackIsListedWithItsStack)
{
    Leaky* leaked = client::SafeObjectPool2<Leaky>::Get();
    const std::string status = client::SafeObjectPoolProfile::Status();
    const auto leakStack = status.find("\nLeakStack:\n");
    ASSERT_NE(leakStack, std::string::npos);
    const std::string line =
        "[OBJECT LEAK] Tests.Profile.Leaky 1(New) + 0(Reuse) = 0(Recycle)    Diff: 1\n Alloc (0):\n";
    // The search starts at the LeakStack heading, so an equal line further up would not satisfy
    // it. Diff is 1 + 0 - 0 = 1, and stacks are numbered from 0.
    EXPECT_NE(status.find(line, leakStack), std::string::npos) << status;
    EXPECT_FALSE(client::SafeObjectPoolProfile::GetProfile<Leaky>().StackInfoWhenNew().empty());

    leaked->Release();
    EXPECT_EQ(client::SafeObjectPoolProfile::GetProfile<Leaky>().Diff(), 0);
}

TEST(SafeObjectPoolProfileTest, StacksStopAtTheLogLimit)
{
    using Pool = client::SafeObjectPool<Many>;
    std::vector<Many*> items;
    for (int i = 0; i < client::TypeProfile::LogLimit + 5; ++i)
    {
        // Items stay out during the loop, so each Get makes a new one and counts towards the
        // limit.
        items.push_back(Pool::Get());
    }
    for (Many* item : items)
    {
        item->Release();
    }
    const std::string stacks = client::SafeObjectPoolProfile::GetProfile<Many>().StackInfoWhenNew();
    // With a limit of 100 the stacks run from 0 to 99. The five further items share one notice,
    // while NewTimes goes on counting to 105.
    EXPECT_NE(stacks.find(" Alloc (99):\n"), std::string::npos);
    EXPECT_EQ(stacks.find(" Alloc (100):"), std::string::npos);
    const auto tooMany = stacks.find("Alloc too many....\n");
    ASSERT_NE(tooMany, std::string::npos);
    EXPECT_EQ(stacks.find("Alloc too many", tooMany + 1), std::string::npos);
    EXPECT_EQ(client::SafeObjectPoolProfile::GetProfile<Many>().NewTimes.load(), 105);
}

TEST(SafeObjectPoolProfileTest, SaveStatusToDiskReplacesTheReport)
{
    // The process id keeps test processes running side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("pool-profile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    // SaveStatusToDisk takes no path and writes to the current folder, so the test moves there and
    // goes back before it checks anything.
    std::filesystem::current_path(folder);
    // Longer than the report, so text left over from the old file would show in the comparison.
    // The temporary stream closes at the end of this statement, before the save.
    std::ofstream(folder / "SafeObjectPoolProfile.txt") << std::string(100000, 'x');
    const bool saved = client::SafeObjectPoolProfile::SaveStatusToDisk();
    std::filesystem::current_path(previous);

    std::ifstream file(folder / "SafeObjectPoolProfile.txt", std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(saved);
    EXPECT_EQ(content.str(), client::SafeObjectPoolProfile::Status());
}

TEST(PoolBalanceTest, NamesThePoolWhoseItemWasNotGivenBack)
{
    // The balance remembers the state at this point, so it has to be made before the Get it is
    // meant to notice.
    testing_support::PoolBalance balance;
    auto* item = client::SafeObjectPool3<Leaky>::Get();
    const std::string differences = balance.Differences();
    EXPECT_NE(differences.find("Tests.Profile.Leaky (safe pool 3): 1 out, 0 before"), std::string::npos) << differences;
    item->Release();
    EXPECT_TRUE(balance.Balanced()) << balance.Differences();
}

} // namespace
