/*
 * Loads compiled probe modules from byte buffers and checks that they run against the program's
 * own singletons and that bad ones are refused. A module reports back by calling
 * hotload_probe_record, which appends to the list behind Records; the test then compares the
 * addresses. Loaded enters each file's digest as the file is added, so no refusal here is due to a
 * digest mismatch.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/hotload/Runtime.hpp"
#include "platform/uikit/Root.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

std::vector<std::pair<std::string, const void*>>& Records()
{
    static std::vector<std::pair<std::string, const void*>> records;
    return records;
}

} // namespace

// Unmangled and with default visibility, so that a module can bind to it by name when it is
// loaded.
extern "C" __attribute__((visibility("default"))) void hotload_probe_record(const char* who, const void* address)
{
    Records().emplace_back(who, address);
}

namespace
{

// A file that cannot be opened gives an empty vector, not an error, so a wrong path shows up only
// when the load fails.
std::vector<std::uint8_t> ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A runtime whose digest list admits exactly the given files' bytes under their asset names.
struct Loaded
{
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    hotload::DigestList digests;

    void Add(std::string asset, std::vector<std::uint8_t> bytes)
    {
        // The digest has to be taken first, because the next line moves both the name and the
        // bytes away.
        digests.Set(asset, hotload::DigestList::Sha256Hex(bytes));
        files.emplace_back(std::move(asset), std::move(bytes));
    }
};

TEST(MemoryRuntimeTest, ModulesLoadFromMemoryAndShareTheProgramsSingletons)
{
    testing_support::LogCapture log;
    Loaded set;
    set.Add("ProbeBase.bytes", ReadFile(PROBE_BASE_FILE));
    set.Add("ProbeApp.bytes", ReadFile(PROBE_APP_FILE));
    hotload::MemoryRuntime runtime(set.digests);

    // The base goes first because the app module calls a function that the base defines.
    const auto base = runtime.Load("ProbeBase.bytes", set.files[0].second);
    ASSERT_NE(base, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
    const auto app = runtime.Load("ProbeApp.bytes", set.files[1].second);
    ASSERT_NE(app, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_EQ(base->Name(), "ProbeBase");
    EXPECT_EQ(app->Name(), "ProbeApp");

    Records().clear();
    EXPECT_TRUE(base->CallStatic("Probe", "Report"));
    EXPECT_TRUE(app->CallStatic("Probe", "Report"));
    const void* here = &uikit::Root::Instance();
    // One record comes from the base and two from the app: its own view and the one it gets
    // through the base.
    ASSERT_EQ(Records().size(), 3u);
    for (const auto& [who, address] : Records())
    {
        EXPECT_EQ(address, here) << who << " sees another copy of the singleton";
    }
    EXPECT_FALSE(app->CallStatic("Probe", "Missing"));
    EXPECT_TRUE(log.Contains("hotload--module ProbeApp has no static method Probe.Missing"));
}

TEST(MemoryRuntimeTest, BadModulesAreRefusedWithOneErrorLine)
{
    testing_support::LogCapture log;
    Loaded set;
    set.Add("Future.bytes", ReadFile(PROBE_FUTURE_FILE));
    set.Add("NoEntry.bytes", ReadFile(PROBE_NOENTRY_FILE));
    set.Add("Garbage.bytes", {'n', 'o', 't', ' ', 'e', 'l', 'f'});
    hotload::MemoryRuntime runtime(set.digests);
    // Each index picks the file added in that order. The garbage text stops after the colon, which
    // leaves the rest of the message open.
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, "hotload--module Future.bytes has ABI version 99, expected " + std::to_string(hotload::AbiVersion) +
                "; not loaded"},
        {1, "hotload--module NoEntry.bytes: no entry hotload_module_v1"},
        {2, "hotload--module Garbage.bytes: "},
    };
    for (const auto& [index, text] : cases)
    {
        log.Clear();
        EXPECT_EQ(runtime.Load(set.files[index].first, set.files[index].second), nullptr) << text;
        ASSERT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_NE(log.Errors().front().find(text), std::string::npos) << log.Errors().front();
    }
    EXPECT_TRUE(runtime.Modules().empty());
}

} // namespace
