#pragma once

// Messages and records that use every body notation, for the codec's tests and fuzz targets. Header only and
// free of engine-heavy includes, so the fuzz build can use it alone.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "framework/core/TypeName.hpp"
#include "net/proto/BodyCodec.hpp"
#include "net/proto/ProtocolObject.hpp"
#include "net/proto/StableProto.hpp"

namespace testing_support
{

enum class TestColor : std::int32_t
{
    Red = 0,
    Green = 1,
    Blue = 7,
};

// A stable record.
class TestPoint : public kest::proto::BodyMessage<TestPoint, kest::proto::StableProto>
{
    MOX_TYPE_NAME(TestPoint, "Kest.Proto.TestPoint")
public:
    std::int32_t X = 0;
    std::int32_t Y = 0;

    static constexpr auto Fields()
    {
        using namespace kest::proto::field;
        return std::tuple{I32("X", &TestPoint::X), I32("Y", &TestPoint::Y)};
    }
};

// A hot-fix record with a string, so a list element can end part-way.
class TestEntry : public kest::proto::BodyMessage<TestEntry, kest::proto::ProtocolObject>
{
    MOX_TYPE_NAME(TestEntry, "Kest.Proto.TestEntry")
public:
    std::int32_t Id = 0;
    std::string Name;

    static constexpr auto Fields()
    {
        using namespace kest::proto::field;
        return std::tuple{I32("Id", &TestEntry::Id), String("Name", &TestEntry::Name)};
    }
};

// Every notation of a body, once, in one stable message; T is StableProto or ProtocolObject.
template <class Self, class Family, class Rec>
class TestAllKindsOf : public kest::proto::BodyMessage<Self, Family>
{
public:
    std::uint8_t Small = 0;
    std::int8_t Signed = 0;
    bool Flag = false;
    std::uint16_t Port = 0;
    std::int32_t Code = 0;
    std::uint32_t Mask = 0;
    TestColor Color = TestColor::Red;
    std::int64_t Big = 0;
    std::uint64_t Token = 0;
    float Ratio = 0;
    std::string Name;
    std::vector<std::int32_t> Ints;
    std::vector<std::int64_t> Longs;
    std::vector<std::uint8_t> Blob;
    Rec Inner;
    std::vector<Rec> Items;

    static constexpr auto Fields()
    {
        using namespace kest::proto::field;
        using M = TestAllKindsOf;
        return std::tuple{U8("Small", &M::Small),       I8("Signed", &M::Signed), Bool("Flag", &M::Flag),
                          U16("Port", &M::Port),        I32("Code", &M::Code),    U32("Mask", &M::Mask),
                          Enum("Color", &M::Color),     I64("Big", &M::Big),      U64("Token", &M::Token),
                          F32("Ratio", &M::Ratio),      String("Name", &M::Name), I32Array("Ints", &M::Ints),
                          I64Array("Longs", &M::Longs), Bytes("Blob", &M::Blob),  Record("Inner", &M::Inner),
                          List("Items", &M::Items)};
    }
};

class TestStableAll : public TestAllKindsOf<TestStableAll, kest::proto::StableProto, TestPoint>
{
    MOX_TYPE_NAME(TestStableAll, "Kest.Proto.TestStableAll")
public:
    std::uint16_t MessageID() const override { return 60001; }
};

class TestHotfixAll : public TestAllKindsOf<TestHotfixAll, kest::proto::ProtocolObject, TestEntry>
{
    MOX_TYPE_NAME(TestHotfixAll, "Kest.Proto.TestHotfixAll")
public:
    std::uint16_t MessageID() const override { return 60002; }
};

// A message without fields.
class TestEmpty : public kest::proto::BodyMessage<TestEmpty, kest::proto::StableProto>
{
    MOX_TYPE_NAME(TestEmpty, "Kest.Proto.TestEmpty")
public:
    std::uint16_t MessageID() const override { return 60003; }
    static constexpr auto Fields() { return std::tuple<>{}; }
};

// A message whose pool hand-out keeps the fields of its last use.
class TestNoReset : public kest::proto::BodyMessage<TestNoReset, kest::proto::ProtocolObject>
{
    MOX_TYPE_NAME(TestNoReset, "Kest.Proto.TestNoReset")
public:
    static constexpr bool HasResetStep = false;
    std::int32_t Frame = 0;
    std::vector<TestEntry> Entries;

    std::uint16_t MessageID() const override { return 60004; }
    static constexpr auto Fields()
    {
        using namespace kest::proto::field;
        return std::tuple{I32("Frame", &TestNoReset::Frame), List("Entries", &TestNoReset::Entries)};
    }
};

} // namespace testing_support
