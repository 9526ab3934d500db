#include <gtest/gtest.h>

#include <string>

#include "platform/hotload/Runtime.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

int s_calls = 0;
void Touch()
{
    ++s_calls;
}

constexpr hotload::MethodEntry Methods[] = {{"Touch", &Touch}};
constexpr hotload::TypeEntry Types[] = {{"App", Methods, 1}};
const hotload::ModuleTable* Good()
{
    static constexpr hotload::ModuleTable table{hotload::AbiVersion, "Good", Types, 1, nullptr, 0};
    return &table;
}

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

} // namespace
