#include <string>
#include <tuple>
#include <typeindex>

#include <gtest/gtest.h>

#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/ObjectPrinter.hpp"
#include "net/proto/AllMessages.hpp"
#include "tests/support/TestMessages.hpp"

namespace
{

using kest::ObjectPrinter;

struct Counter
{
    std::int32_t count = 0;
    static constexpr auto Fields()
    {
        using namespace kest::proto::field;
        return std::tuple{I32("count", &Counter::count)};
    }
};

struct Quiet
{
    std::int32_t shown = 1;
    std::int32_t hidden = 2;
    std::int32_t objectPool = 3;
    std::uint32_t Token = 4;
    static constexpr auto Fields()
    {
        using namespace kest::proto::field;
        using M = Quiet;
        return std::tuple{I32("shown", &M::shown), kest::NotPrintFieldAttribute{I32("hidden", &M::hidden)},
                          I32("objectPool", &M::objectPool), Secret(U32("Token", &M::Token))};
    }
};

struct NotAMessage
{
    int x = 0;
};

TEST(ObjectPrinterTest, OneFieldMessageAndNone)
{
    ObjectPrinter printer;
    EXPECT_EQ(printer.Print(Counter{3}), "{ count:3  } ");
    EXPECT_EQ(printer.Print(static_cast<const kest::proto::IProtoMessage*>(nullptr)), "");
    EXPECT_EQ(printer.Print(NotAMessage{}), "{  } ");
}

TEST(ObjectPrinterTest, SkippedAndSecretFields)
{
    ObjectPrinter printer;
    EXPECT_EQ(printer.Print(Quiet{}), "{ shown:1 Token:[redacted]  } ");
}

TEST(ObjectPrinterTest, EveryNotation)
{
    testing_support::TestStableAll message;
    message.Small = 200;
    message.Signed = -5;
    message.Flag = true;
    message.Port = 8080;
    message.Code = -1;
    message.Mask = 0xFFFFFFFFu;
    message.Color = testing_support::TestColor::Blue;
    message.Big = -9000000000;
    message.Token = 18446744073709551615ull;
    message.Ratio = 2.5f;
    message.Name = "a \"b\"\r\n";
    message.Ints = {1, 2};
    message.Blob = {7};
    message.Inner.X = 3;
    message.Items.resize(2);
    message.Items[1].Y = 4;
    ObjectPrinter printer;
    EXPECT_EQ(printer.Print(message),
              "{ Small:200 Signed:-5 Flag:True Port:8080 Code:-1 Mask:4294967295 Color:7 Big:-9000000000 "
              "Token:18446744073709551615 Ratio:2.5 Name:\"a \\\"b\\\"\\r\\n\" Ints:[1 , 2 ] Longs:[] Blob:[7 ] "
              "Inner:{ X:3 Y:0  } Items:[{ X:0 Y:0  } , { X:0 Y:4  } ]  } ");
}

TEST(ObjectPrinterTest, RegisteredMessagesThroughTheRegistryWithTokensRedacted)
{
    kest::proto::MessageMeta::StaticInit();
    kest::proto::LoginREQ login;
    login.Token = "abc.def";
    login.ServerID = 7;
    kest::proto::LoginACK ack;
    ack.Code = kest::proto::ErrCode{};
    ack.Notice = "hi";
    ObjectPrinter printer;
    const kest::proto::IProtoMessage* asMessage = &login;
    const std::string text = printer.Print(asMessage);
    EXPECT_EQ(text, "{ Token:[redacted] ServerID:7  } ");
    EXPECT_EQ(text.find("abc"), std::string::npos);
    EXPECT_EQ(printer.Print(static_cast<const kest::proto::IProtoMessage*>(&ack)).find("GameToken:[redacted] "), 2u);
    EXPECT_EQ(ObjectPrinter::SafeObjectType(login), std::type_index(typeid(kest::proto::LoginREQ)));
    kest::proto::TeamInfo record;
    EXPECT_EQ(ObjectPrinter::SafeObjectType(record), std::type_index(typeid(kest::proto::TeamInfo)));
    EXPECT_EQ(printer.Print(static_cast<const kest::proto::IProtoMessage*>(&record)).substr(0, 12), "{ TeamID:0 Z");
}

TEST(ObjectPrinterTest, EscapeAndValues)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {{"", ""}, {"plain\t", "plain\t"}, {"\"", "\\\""}, {"a\r\nb", "a\\r\\nb"}, {"\\", "\\"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(ObjectPrinter::EscapeString(c.in), c.out);
    }
    ObjectPrinter printer;
    printer.WriteValues(1, "x", false, 2.5);
    EXPECT_EQ(printer.Text(), "1xFalse2.5");
}

} // namespace
