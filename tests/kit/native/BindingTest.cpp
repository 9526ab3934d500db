// NativeApi: first-call resolution through the loader, no lookup afterwards, table installation, and the
// errors for a missing library or entry.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/Errors.hpp"
#include "kit/math/Native.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using kest::tessel::NativeApi;
using kest::tessel::NativeLoader;
using kest::tessel::NativeTable;

// Counts of loader calls, by which the tests tell a fresh lookup from a reused one. They are
// atomic because the racing test may reach the loader from several threads.
std::atomic<int> g_opens{0};
std::atomic<int> g_lookups{0};

void* CountingOpen(const char* file)
{
    ++g_opens;
    // RTLD_LOCAL keeps the library's symbols out of the global scope, so they are reached through
    // the handle, where CountingSymbol counts the lookup.
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

void* CountingSymbol(void* handle, const char* name)
{
    ++g_lookups;
    return dlsym(handle, name);
}

const char* LoaderError()
{
    // dlerror hands over the pending message and clears it, so a second call in a row returns
    // null.
    return dlerror();
}

constexpr NativeLoader Counting{&CountingOpen, &CountingSymbol, &LoaderError};

class NativeBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_opens = 0;
        g_lookups = 0;
    }
    // Goes back to the default loader, so a table or a failed load from one test does not leak
    // into the next.
    void TearDown() override { NativeApi::ResetForTest(); }
};

TEST_F(NativeBinding, FirstCallResolvesTheEntryAndLaterCallsSkipTheLookup)
{
    NativeApi::ResetForTest(&Counting, TESSEL_LIBRARY_PATH);
    // The entries take and return raw float bits: 1.0 + 1.0 = 2.0 is 0x3F800000 twice in,
    // 0x40000000 out.
    EXPECT_EQ(NativeApi::SFd1(0x3F800000u, 0x3F800000u), 0x40000000u);
    EXPECT_EQ(g_opens.load(), 1);
    EXPECT_EQ(g_lookups.load(), 1);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(NativeApi::SFd1(0x40000000u, 0x40000000u), 0x40800000u);
    }
    EXPECT_EQ(g_lookups.load(), 1);
    // Another entry: its own lookup, the library stays open.
    EXPECT_EQ(NativeApi::SFl3(0x40000000u, 0x40400000u), 0x40C00000u);
    EXPECT_EQ(g_opens.load(), 1);
    EXPECT_EQ(g_lookups.load(), 2);
}

TEST_F(NativeBinding, TheSystemLoaderFindsTheLibraryOnTheRunpath)
{
    NativeApi::ResetForTest();
    EXPECT_EQ(NativeApi::SF_sqrt(0x40800000u), 0x40000000u);
    // 0x42900000 is 72.0f, and this entry returns a plain integer instead of float bits.
    EXPECT_EQ(NativeApi::SFt12(0x42900000u), 72);
}

// Ignores its operands and returns a pattern that no real sum of the bits 1 and 2 gives, so the
// test can tell which function ran.
std::uint32_t FakeAdd(std::uint32_t, std::uint32_t)
{
    return 0x12345678u;
}

TEST_F(NativeBinding, InstallReplacesTheTableAndTheGuardRestoresIt)
{
    NativeApi::ResetForTest(&Counting, TESSEL_LIBRARY_PATH);
    const NativeTable before = NativeApi::Current();
    {
        // Starts from the library's table and changes one slot, so the other slots keep working.
        NativeTable table = NativeApi::Library();
        table.SFd1 = &FakeAdd;
        // The guard needs a name: an unnamed temporary would end, and undo the installation,
        // before the next statement.
        auto guard = NativeApi::Install(table);
        EXPECT_EQ(NativeApi::SFd1(1u, 2u), 0x12345678u);
        // The untouched slots still reach the library, looking the entry up once although the installed table
        // keeps the resolver.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(NativeApi::SFb2(0x40000000u, 0x3F800000u), 0x3F800000u);
        }
        // The one lookup belongs to SFb2. The replaced SFd1 needed none, and three calls to SFb2
        // did not repeat it.
        EXPECT_EQ(g_lookups.load(), 1);
    }
    EXPECT_EQ(NativeApi::Current().SFd1, before.SFd1);
    EXPECT_EQ(NativeApi::SFd1(0x3F800000u, 0x3F800000u), 0x40000000u);
}

TEST_F(NativeBinding, ALibraryWithoutTheEntryFailsTheFirstCall)
{
    testing_support::LogCapture log;
    // This library opens but lacks the symbol, so the failure comes from the lookup and not from
    // the open.
    NativeApi::ResetForTest(&Counting, TESSEL_EMPTY_STANDIN_PATH);
    try
    {
        NativeApi::SFd1(0x3F800000u, 0x3F800000u);
        FAIL() << "no error";
    }
    catch (const mox::Error& e)
    {
        EXPECT_STREQ(e.what(), "tessel: entry not found: SFd1");
    }
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("SFd1"));
}

TEST_F(NativeBinding, AMissingLibraryFailsEveryCallAndLogsTheLoaderTextOnce)
{
    testing_support::LogCapture log;
    NativeApi::ResetForTest(&Counting, "/nonexistent/libtessel.so");
    for (int i = 0; i < 3; ++i)
    {
        try
        {
            NativeApi::SF_sin(0);
            FAIL() << "no error";
        }
        catch (const mox::Error& e)
        {
            EXPECT_STREQ(e.what(), "tessel: cannot load libtessel.so");
        }
    }
    // Three failing calls but one open: the failed load is remembered, and each call still throws.
    EXPECT_EQ(g_opens.load(), 1);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/nonexistent/libtessel.so"), std::string::npos);
}

// Eight threads start with the entry unresolved and each divides 6 by 2 a hundred times. A thread
// that saw a half-finished resolution would crash or miscount, and a repeated one would raise the
// counters.
TEST_F(NativeBinding, ThreadsRacingOnTheFirstCallResolveTheEntryOnce)
{
    NativeApi::ResetForTest(&Counting, TESSEL_LIBRARY_PATH);
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back(
            [&wrong]
            {
                for (int i = 0; i < 100; ++i)
                {
                    // Wrong results go into an atomic count, to be judged on the main thread once
                    // all workers have joined.
                    wrong += NativeApi::SFv4(0x40C00000u, 0x40000000u) != 0x40400000u ? 1 : 0;
                }
            });
    }
    for (auto& t : threads)
    {
        t.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(g_opens.load(), 1);
    EXPECT_EQ(g_lookups.load(), 1);
}

TEST_F(NativeBinding, NameAndConventionOfTheLibrary)
{
    EXPECT_STREQ(kest::tessel::Native::Dll, "tessel");
    EXPECT_EQ(kest::tessel::Native::Conv, 2);
    // The table must be function pointers and nothing else, one per entry. A slot added without
    // raising EntryCount fails here.
    EXPECT_EQ(sizeof(NativeTable), NativeApi::EntryCount * sizeof(void*));
}

} // namespace
