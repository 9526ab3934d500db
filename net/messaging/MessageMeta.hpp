#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/proto/ProtoEnums.hpp"

namespace kest::proto
{

// A message class as the registry keys it: its C++ type, its simple name ("PingACK") and its full name
// ("Kest.Proto.PingACK"), which the logs show.
struct TypeKey
{
    std::type_index Index;
    std::string_view Name;
    std::string_view FullName;

    template <mox::HasTypeName T>
    static TypeKey Of()
    {
        return TypeKey{std::type_index(typeid(T)), mox::TypeName<T>::Short, mox::TypeName<T>::Full};
    }

    bool operator==(const TypeKey& other) const { return Index == other.Index; }
};

struct TypeKeyHash
{
    std::size_t operator()(const TypeKey& key) const { return std::hash<std::type_index>{}(key.Index); }
};

// One registered message: its creator, its wire id, its class and its endpoint.
struct MetaInfo
{
    ProtoCreator* Creator;
    std::uint16_t ID;
    TypeKey Type;
    PeerIndex EndPoint;

    // The entry of T with its own creator.
    template <class T>
    static MetaInfo Of(PeerIndex endPoint, ProtoCreator& creator)
    {
        return MetaInfo{&creator, T::kMessageID, TypeKey::Of<T>(), endPoint};
    }
};

// The registry of message classes: by id, by class and by simple name. Filled by StaticInit on the main thread
// before any connection exists, read-only afterwards.
class MessageMeta
{
public:
    MessageMeta() = delete;

    // Clears the three maps, then registers the stable list, the hot-fix list and the two frame messages.
    static void StaticInit();
    // Adds one entry to the three maps. A clash of id, class or simple name throws DuplicateKey naming the key
    // and adds nothing.
    static void RegisterMeta(const MetaInfo& info);
    static void RegisterHotfixMeta(std::span<const MetaInfo> metainfos);
    // The 28 stable entries, in registration order.
    static std::vector<MetaInfo> RegisterGeneratedMeta();

    static const MetaInfo* GetMetaByID(std::uint16_t msgid);
    static const MetaInfo* GetMetaByType(std::type_index type);
    template <class T>
    static const MetaInfo* GetMetaByType()
    {
        return GetMetaByType(std::type_index(typeid(T)));
    }
    // By simple class name, compared exactly.
    static const MetaInfo* GetMetaByName(std::string_view name);
    // The registered id, 0 for a class that is not registered.
    static std::uint16_t GetMsgIDByType(std::type_index type);
    template <class T>
    static std::uint16_t GetMsgIDByType()
    {
        return GetMsgIDByType(std::type_index(typeid(T)));
    }
    // The registered class of the id the message reports; null for null or an unregistered id.
    static const TypeKey* MsgToSelfType(const IProtoMessage* msg);
    // Writes the endpoint of the message's id to index and returns true; false (index untouched) when the id
    // is not registered.
    static bool GetMessageEndpointIndex(const IProtoMessage& msg, std::int32_t& index);
    // A new message from the entry's creator; null for an unregistered id.
    static client::PoolPtr<IProtoMessage> CreateMessageByID(std::uint16_t msgid);
    // The display text of a server result code.
    static std::string_view GetErrorCodeString(std::int32_t code);

    // Entries in each map (they agree after every registration).
    static std::size_t CountByID();
    static std::size_t CountByType();
    static std::size_t CountByName();
};

} // namespace kest::proto
