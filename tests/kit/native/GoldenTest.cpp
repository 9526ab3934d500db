// The golden run gives the stored hash, on one thread and on eight at once (the kit keeps no state), and the
// exact special cases hold.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tools/kit_golden/ExactCases.hpp"
#include "tools/kit_golden/GoldenRun.hpp"

namespace
{

std::string StoredHash()
{
    std::ifstream file(KIT_GOLDEN_HASH_FILE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(KitGolden, EightThreadsAtOnceGiveTheStoredHash)
{
    const std::string stored = StoredHash();
    ASSERT_FALSE(stored.empty());
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        threads.emplace_back([&results, i] { results[i] = kit_golden::Run(); });
    }
    for (auto& t : threads)
    {
        t.join();
    }
    for (const auto& r : results)
    {
        EXPECT_EQ(r, stored);
    }
}

TEST(KitExact, SpecialCasesGiveTheirExactBits)
{
    for (const auto& c : kit_exact::ExactCases())
    {
        EXPECT_EQ(c.got, c.expected) << c.what << std::hex << ": got 0x" << c.got << ", expected 0x" << c.expected;
    }
}

} // namespace
