// Every message and record with random field values: written, read back equal, written again to the same bytes,
// and cloned equal. The seed is printed; CLIENT_TEST_SEED replays one.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <type_traits>

#include "net/messaging/MessageMeta.hpp"
#include "net/proto/AllMessages.hpp"
#include "tests/net/proto/ProtoTestBytes.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

using namespace kest::proto;

std::uint64_t TestSeed()
{
    if (const char* text = std::getenv("CLIENT_TEST_SEED"))
    {
        return std::strtoull(text, nullptr, 10);
    }
    return std::random_device{}();
}

class Filler
{
public:
    explicit Filler(std::uint64_t seed) : m_rng(seed) {}

    template <HasBody C>
    void Fill(C& obj, int depth)
    {
        ForEachFieldWhile<C>(obj,
                             [&](const auto& f, auto& member)
                             {
                                 FillField<std::decay_t<decltype(f)>>(member, depth);
                                 return true;
                             });
    }

private:
    template <class T>
    T Number()
    {
        return static_cast<T>(m_rng());
    }

    std::string Text()
    {
        static const std::array<std::string, 6> samples{"", "ok", "Ünïcödé €", "蛇竞技场", "a|b~c", "😀 end"};
        if (m_rng() % 3 != 0)
        {
            return samples[m_rng() % samples.size()];
        }
        std::string text(m_rng() % 40, ' ');
        for (char& c : text)
        {
            c = static_cast<char>('a' + m_rng() % 26);
        }
        return text;
    }

    std::size_t Length() { return m_rng() % 6; }

    template <class F, class M>
    void FillField(M& member, int depth)
    {
        constexpr Notation n = F::notation;
        if constexpr (n == Notation::Bool)
            member = (m_rng() & 1) != 0;
        else if constexpr (n == Notation::Enum)
            member = static_cast<M>(m_rng() % 4 == 0 ? Number<std::int32_t>() : static_cast<std::int32_t>(m_rng() % 8));
        else if constexpr (n == Notation::F32)
            member = static_cast<float>(Number<std::int32_t>()) / 64.0f;
        else if constexpr (n == Notation::String)
            member = Text();
        else if constexpr (n == Notation::I32Array || n == Notation::I64Array || n == Notation::Bytes)
        {
            member.resize(Length());
            for (auto& v : member)
            {
                v = Number<typename M::value_type>();
            }
        }
        else if constexpr (n == Notation::Record)
            Fill(member, depth + 1);
        else if constexpr (n == Notation::List)
        {
            member.resize(depth > 2 ? 0 : Length());
            for (auto& element : member)
            {
                Fill(element, depth + 1);
            }
        }
        else
            member = Number<M>();
    }

    std::mt19937_64 m_rng;
};

template <class T>
client::PoolPtr<T> Make()
{
    if constexpr (T::kMessageID != 0)
    {
        client::PoolPtr<IProtoMessage> made = MessageMeta::CreateMessageByID(T::kMessageID);
        return client::PoolPtr<T>(dynamic_cast<T*>(made.release()));
    }
    else
    {
        return T::template New<T>();
    }
}

std::vector<std::uint8_t> Bytes(const IProtoMessage& msg)
{
    std::vector<std::uint8_t> buffer(32768);
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    EXPECT_TRUE(msg.Marshal(oss));
    buffer.resize(static_cast<std::size_t>(oss.Length()));
    return buffer;
}

template <class T>
void RoundTrip(Filler& filler)
{
    SCOPED_TRACE(std::string(T::kName));
    client::PoolPtr<T> original = Make<T>();
    ASSERT_NE(original, nullptr);
    if constexpr (std::is_same_v<T, FrameDataREQ>)
    {
        auto cmd = StableProto::New<PlayerActionACK>();
        filler.Fill(*cmd, 0);
        original->Cmd = std::move(cmd);
        original->Token = 9;
        original->FrameID = 12;
        original->GenerateCheckSum();
    }
    else if constexpr (!std::is_same_v<T, FrameDataACK>)
    {
        filler.Fill(*original, 0);
    }
    const std::vector<std::uint8_t> bytes = Bytes(*original);

    client::PoolPtr<T> back = Make<T>();
    kest::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()), 0);
    ASSERT_TRUE(back->Unmarshal(iss)) << proto_test::Hex(bytes);
    EXPECT_EQ(iss.Pos(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_TRUE(BodyEquals(*original, *back));
    EXPECT_EQ(Bytes(*back), bytes);

    if constexpr (std::is_base_of_v<ProtocolObject, T>)
    {
        const client::PoolPtr<T> copy = ProtocolObject::Clone(*original);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->MadeByPool());
        EXPECT_TRUE(BodyEquals(*original, *copy));
    }
    else
    {
        const client::PoolPtr<T> copy = StableProto::Clone(*original);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Bytes(*copy), bytes);
    }
}

template <class... T>
void RoundTripAll(TypeList<T...>, Filler& filler)
{
    (RoundTrip<T>(filler), ...);
}

class RoundTripTest : public testing_support::PoolBalanceTest
{
protected:
    void SetUp() override { MessageMeta::StaticInit(); }
};

TEST_F(RoundTripTest, EveryMessageAndRecordWithRandomValues)
{
    const std::uint64_t seed = TestSeed();
    std::printf("round-trip seed %llu (CLIENT_TEST_SEED replays it)\n", static_cast<unsigned long long>(seed));
    RecordProperty("seed", std::to_string(seed));
    Filler filler(seed);
    for (int pass = 0; pass < 20; ++pass)
    {
        RoundTripAll(ConnectionMessagesTypes{}, filler);
        RoundTripAll(LobbyMessagesTypes{}, filler);
        RoundTripAll(EconomyMessagesTypes{}, filler);
        RoundTripAll(MatchMessagesTypes{}, filler);
        RoundTripAll(ProtoRecordTypes{}, filler);
        if (HasFailure())
        {
            break;
        }
    }
    EXPECT_EQ(ConnectionMessagesTypes::size + LobbyMessagesTypes::size + EconomyMessagesTypes::size +
                  MatchMessagesTypes::size,
              111u);
    EXPECT_EQ(ProtoRecordTypes::size, 10u);
}

TEST_F(RoundTripTest, SecretFieldsAreMarked)
{
    std::vector<std::string> secret;
    const auto collect = [&]<class T>(const T& msg)
    {
        ForEachFieldInfo(msg,
                         [&](const FieldInfo& info, const auto&)
                         {
                             if (info.secret)
                             {
                                 secret.push_back(std::string(T::kName) + "." + std::string(info.name));
                             }
                         });
    };
    collect(LoginREQ{});
    collect(HandShakeACK{});
    collect(PVPReadyACK{});
    collect(FrameDataACK{});
    collect(PingACK{});
    EXPECT_EQ(secret, (std::vector<std::string>{"LoginREQ.Token", "HandShakeACK.EnSeed", "HandShakeACK.DeSeed",
                                                "PVPReadyACK.Token", "FrameDataACK.Token"}));
}

// The frame message is emptied before it goes back to its pool: another thread taking it at once never sees
// (or races with) the clearing.
TEST_F(RoundTripTest, FrameMessageReleasedOnTwoThreads)
{
    FrameRecord marker;
    const auto work = [&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            FrameDataACK* msg = client::SafeObjectPool2<FrameDataACK>::Get();
            EXPECT_EQ(msg->Token, 0u);
            EXPECT_EQ(msg->Buffer[0], nullptr);
            msg->Token = 5;
            msg->Buffer[0] = &marker;
            msg->FrameCount = 1;
            msg->Release();
        }
    };
    std::thread other(work);
    work();
    other.join();
}

} // namespace
