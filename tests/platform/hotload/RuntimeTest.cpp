/*
 * Checks which modules a runtime accepts and when their load step runs, using StaticRuntime with
 * tables compiled into the test instead of module files. The text passed as a module's bytes is
 * also the name its table function is registered under, while the digest list is keyed by asset
 * name. Global counters show which functions ran, and a test resets the one it reads.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/hotload/Runtime.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

// MethodEntry takes a plain function without arguments, which carries no state, so the calls are
// counted in a global.
int s_calls = 0;
void Touch()
{
    ++s_calls;
}

constexpr hotload::MethodEntry Methods[] = {{"Touch", &Touch}};
constexpr hotload::TypeEntry Types[] = {{"App", Methods, 1}};
const hotload::ModuleTable* Good()
{
    static constexpr hotload::ModuleTable table{hotload::AbiVersion, "Good", Types, 1, nullptr, 0, nullptr};
    return &table;
}

int s_loads = 0;
bool s_loadFails = false;
void LoadStep()
{
    ++s_loads;
    if (s_loadFails)
    {
        throw std::runtime_error("load step failed");
    }
}
const hotload::ModuleTable* WithLoadStep()
{
    // Static, because the pointer handed out must stay valid after this function returns.
    static constexpr hotload::ModuleTable table{hotload::AbiVersion, "Loading", Types, 1, nullptr, 0, &LoadStep};
    return &table;
}
const hotload::ModuleTable* FutureWithLoadStep()
{
    static constexpr hotload::ModuleTable table{hotload::AbiVersion + 1, "Future", Types, 1, nullptr, 0, &LoadStep};
    return &table;
}

// A view without a copy: the text must outlive the result, which holds for the literals used here.
std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(RuntimeTest, OnlyBytesMatchingTheirDigestAreMapped)
{
    testing_support::LogCapture log;
    hotload::DigestList digests;
    digests.Set("Good.bytes", hotload::DigestList::Sha256Hex(Bytes("Good")));
    hotload::StaticRuntime runtime(digests);
    runtime.Register("Good", &Good);
    // Registered as well, so that a missing registration cannot be the reason why the bytes "Goad"
    // are refused.
    runtime.Register("Goad", &Good);

    EXPECT_EQ(runtime.Load("Good.bytes", Bytes("Goad")), nullptr) << "one flipped byte";
    EXPECT_TRUE(log.Contains("hotload--module Good.bytes digest mismatch: expected " +
                             hotload::DigestList::Sha256Hex(Bytes("Good")) + ", got " +
                             hotload::DigestList::Sha256Hex(Bytes("Goad"))));
    EXPECT_EQ(runtime.Load("Other.bytes", Bytes("Good")), nullptr) << "not in the list";
    EXPECT_TRUE(runtime.Modules().empty());

    const auto module = runtime.Load("Good.bytes", Bytes("Good"));
    ASSERT_NE(module, nullptr);
    s_calls = 0;
    EXPECT_TRUE(module->CallStatic("App", "Touch"));
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(module->FindStaticMethod("app", "Touch"), nullptr) << "names are case-sensitive";
}

TEST(RuntimeTest, TheLoadStepRunsOnceForAnAcceptedModuleAndItsErrorLeavesItUnloaded)
{
    testing_support::LogCapture log;
    hotload::DigestList digests;
    for (const char* name : {"Loading", "Future"})
    {
        digests.Set(std::string(name) + ".bytes", hotload::DigestList::Sha256Hex(Bytes(name)));
    }
    hotload::StaticRuntime runtime(digests);
    runtime.Register("Loading", &WithLoadStep);
    runtime.Register("Future", &FutureWithLoadStep);
    s_loads = 0;

    s_loadFails = false;
    EXPECT_EQ(runtime.Load("Future.bytes", Bytes("Future")), nullptr);
    EXPECT_EQ(runtime.Load("Loading.bytes", Bytes("Loadinh")), nullptr);
    EXPECT_EQ(s_loads, 0) << "a refused module runs no load step";

    s_loadFails = true;
    // The exception passes through Load to the caller instead of turning into a null result. The
    // step counts itself before it throws, so this failed run is the first of the two.
    EXPECT_THROW(runtime.Load("Loading.bytes", Bytes("Loading")), std::runtime_error);
    EXPECT_EQ(s_loads, 1);
    EXPECT_TRUE(runtime.Modules().empty()) << "a failed load step leaves the module unloaded";

    s_loadFails = false;
    // A failed load does not bar the module: a second try runs the step again.
    ASSERT_NE(runtime.Load("Loading.bytes", Bytes("Loading")), nullptr);
    EXPECT_EQ(s_loads, 2);
    EXPECT_EQ(runtime.Modules().size(), 1u);
}

} // namespace
